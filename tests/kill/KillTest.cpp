// Kills a saving program (kill -9) at random moments, many times over, and checks after each
// kill what a player would find on the next start: every file opens and holds a score no older
// than the newest reported saved (and none that was never tried), and interrupted writes leave
// no temporary files piling up.
//
// SORVEL_KILLS sets the number of kills (./run killtest runs a long one).

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/io/FileUtils.h"
#include "engine/io/KeyValueStore.h"
#include "headless/TemporaryFolder.h"
#include "model/Game.h"
#include "storage/Persistence.h"

namespace {

namespace fs = std::filesystem;

int killCount() {
    const char* text = std::getenv("SORVEL_KILLS");
    const int count = text != nullptr ? std::atoi(text) : 0;
    return count > 0 ? count : 30;
}

// The save loop with its output on a pipe.
class SaveLoop {
  public:
    SaveLoop(const std::string& folder, long start, long rounds = 0) {
        int fds[2];
        if (::pipe(fds) != 0) {
            return;
        }
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(fds[1], STDOUT_FILENO);
            ::close(fds[0]);
            ::close(fds[1]);
            const std::string first = std::to_string(start);
            const std::string count = std::to_string(rounds);
            ::execl(SORVEL_SAVE_LOOP, SORVEL_SAVE_LOOP, folder.c_str(), first.c_str(),
                    count.c_str(), static_cast<char*>(nullptr));
            std::_Exit(127);
        }
        ::close(fds[1]);
        out_ = fds[0];
    }
    ~SaveLoop() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        if (out_ >= 0) {
            ::close(out_);
        }
    }
    bool isRunning() const { return pid_ > 0; }

    // Waits (up to ten seconds) until it has reported a first save, which is kept for kill().
    void waitForFirstReport() {
        struct pollfd ready {
            out_, POLLIN, 0
        };
        if (::poll(&ready, 1, 10000) == 1) {
            char buffer[256];
            const ssize_t got = ::read(out_, buffer, sizeof buffer);
            if (got > 0) {
                early_.append(buffer, static_cast<std::size_t>(got));
            }
        }
    }

    // Kills it at once and returns everything it reported.
    std::string kill() {
        ::kill(pid_, SIGKILL);
        return waitAndRead();
    }
    // Waits for it to end; its exit status.
    int finish(std::string& output) {
        output = waitAndRead();
        return status_;
    }

  private:
    std::string waitAndRead() {
        ::waitpid(pid_, &status_, 0);
        pid_ = -1;
        std::string output = std::move(early_);
        char buffer[4096];
        for (ssize_t got; (got = ::read(out_, buffer, sizeof buffer)) > 0;) {
            output.append(buffer, static_cast<std::size_t>(got));
        }
        return output;
    }

    pid_t pid_ = -1;
    int out_ = -1;
    std::string early_;
    int status_ = -1;
};

struct Reported {
    long slot = 0;     // newest score reported saved in the slot file, 0 for none yet
    long store = 0;    // the same for the settings store
    long highest = 0;  // the highest score any run may have written, reported or not

    // What a run that started at `start` reported before it ended.
    void take(long start, const std::string& output) {
        std::istringstream lines(output);
        std::string what;
        long score = 0;
        long last = start - 1;
        while (lines >> what >> score) {
            long& newest = what == "slot" ? slot : store;
            newest = std::max(newest, score);
            last = std::max(last, score);
        }
        // It saves round after round; the round it was in when it ended is one past the last
        // score it reported.
        highest = std::max(highest, last + 1);
    }
    long next() const { return std::max(slot, store) + 1; }
};

class KillTest : public ::testing::Test {
  protected:
    ~KillTest() override {
        engine::KeyValueStore::resetInstance();
        engine::AutoreleasePool::current().drain();
    }

    int temporaryFiles() const {
        int count = 0;
        for (const auto& entry : fs::directory_iterator(folder.path())) {
            count += entry.path().filename().string().find(".tmp-") != std::string::npos;
        }
        return count;
    }

    // What the next start of the game finds.
    void expectSavesSurvived(const Reported& reported) {
        if (reported.slot > 0) {
            Game* game = Persistence::sharedInstance()->openGame(EndlessMode, 0);
            ASSERT_NE(game, nullptr) << "the slot file does not open";
            EXPECT_GE(game->getScore(), reported.slot);
            EXPECT_LE(game->getScore(), reported.highest);
        }
        if (reported.store > 0) {
            engine::KeyValueStore::resetInstance();
            const int best = engine::KeyValueStore::getInstance()->getIntegerForKey("best3");
            EXPECT_GE(best, reported.store);
            EXPECT_LE(best, reported.highest);
            engine::KeyValueStore::resetInstance();
        }
        EXPECT_FALSE(fs::exists(folder.file("settings.plist.damaged")));
        // A kill leaves at most the one file it was writing; the next start removes it.
        EXPECT_LE(temporaryFiles(), 1);
        engine::AutoreleasePool::current().drain();
    }

    engine::headless::TemporaryFolder folder;
};

TEST_F(KillTest, SavesKilledAtRandomMomentsKeepTheNewestReportedScore) {
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("random seed " + std::to_string(seed));
    std::mt19937 random(seed);
    // Every other run is killed at any moment from its start on, so some kills come before its
    // first save; the others once it has saved, so that however slow the machine, most kills hit
    // a run in the middle of its saves.
    std::uniform_int_distribution<int> delayMicros(0, 150000);
    std::uniform_int_distribution<int> delayAfterSaveMicros(0, 20000);

    Reported reported;
    const int kills = killCount();
    for (int kill = 0; kill < kills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill + 1) + " of " + std::to_string(kills));
        const long start = reported.next();
        SaveLoop loop(folder.path(), start);
        ASSERT_TRUE(loop.isRunning());
        if (kill % 2 == 1) {
            loop.waitForFirstReport();
        }
        std::this_thread::sleep_for(std::chrono::microseconds(
            kill % 2 == 1 ? delayAfterSaveMicros(random) : delayMicros(random)));
        reported.take(start, loop.kill());
        expectSavesSurvived(reported);
        if (HasFailure()) {
            return;
        }
    }

    EXPECT_GT(reported.slot, 0) << "no run ever reported a save";

    // A run that ends normally leaves no temporary file at all.
    const long start = reported.next();
    SaveLoop last(folder.path(), start, 3);
    std::string output;
    EXPECT_EQ(last.finish(output), 0);
    reported.take(start, output);
    expectSavesSurvived(reported);
    EXPECT_EQ(temporaryFiles(), 0);
}

}  // namespace
