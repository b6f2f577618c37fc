/*
 * Keeps replays as files in one folder with no separate index: the number in a file's name is its
 * age order, so the list is rebuilt from the folder each time it is needed. Ordinary and daily
 * games share one path, which writes the recent copy first, then prunes older ones, then decides
 * whether the best file gives way. A daily game in progress has its own file per mode, whose name
 * does not fit the recent pattern, so pruning leaves it alone.
 */
#include "storage/ReplayShelf.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <system_error>
#include <utility>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"

namespace {

constexpr const char* kRecentPrefix = "recent-";
constexpr const char* kSuffix = ".replay";

// The number in "recent-<number>.replay"; -1 for any other name.
long recentNumber(const std::string& name) {
    const std::string prefix = kRecentPrefix;
    const std::string suffix = kSuffix;
    // Prefix and suffix take 7 characters each, so a name of 14 or fewer has no room for a number;
    // testing the size first also keeps the two from overlapping.
    if (name.size() <= prefix.size() + suffix.size() ||
        name.compare(0, prefix.size(), prefix) != 0 ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) {
        return -1;
    }
    long number = -1;
    const char* first = name.data() + prefix.size();
    const char* last = name.data() + name.size() - suffix.size();
    const auto [end, error] = std::from_chars(first, last, number);
    // The digits must fill the whole middle: "recent-12x.replay" stops at the x and gives -1, as
    // does a number too large for long.
    return error == std::errc() && end == last ? number : -1;
}

}  // namespace

ReplayShelf::ReplayShelf(std::string writableFolder) : writable(std::move(writableFolder)) {}

std::string ReplayShelf::folder() const {
    const std::string root =
        writable.empty() ? engine::FileUtils::getInstance()->getWritablePath() : writable;
    return root + "/replays";
}

std::string ReplayShelf::bestPath(GameMode mode) const {
    // The mode's integer value is part of the name, so renumbering GameMode would tie files
    // already kept to other modes.
    return folder() + "/best-" + std::to_string(static_cast<int>(mode)) + kSuffix;
}

std::string ReplayShelf::dailyPath(GameMode mode) const {
    return folder() + "/daily-" + std::to_string(static_cast<int>(mode)) + kSuffix;
}

std::string ReplayShelf::dailyInProgressPath(GameMode mode) const {
    return folder() + "/daily-" + std::to_string(static_cast<int>(mode)) + "-progress" + kSuffix;
}

bool ReplayShelf::keepDailyInProgress(const Replay& soFar) {
    std::error_code error;
    std::filesystem::create_directories(folder(), error);
    if (error || !soFar.writeToFile(dailyInProgressPath(soFar.mode))) {
        engine::logWarning("Daily game in progress not kept in %s", folder().c_str());
        return false;
    }
    return true;
}

std::optional<Replay> ReplayShelf::dailyInProgress(GameMode mode) const {
    const std::string path = dailyInProgressPath(mode);
    if (!engine::FileUtils::getInstance()->isFileExist(path)) {
        return std::nullopt;
    }
    return Replay::readFromFile(path);
}

bool ReplayShelf::hasDailyInProgress(GameMode mode) const {
    // Looks only for the file; one that cannot be read still counts here, though dailyInProgress
    // then returns nothing.
    return engine::FileUtils::getInstance()->isFileExist(dailyInProgressPath(mode));
}

void ReplayShelf::dropDailyInProgress(GameMode mode) {
    const std::string path = dailyInProgressPath(mode);
    if (engine::FileUtils::getInstance()->isFileExist(path)) {
        engine::FileUtils::getInstance()->removeFile(path);
    }
}

std::vector<std::string> ReplayShelf::recent() const {
    std::vector<std::pair<long, std::string>> found;
    std::error_code error;
    // Passing the error code makes a missing folder an empty range instead of an exception, so a
    // first run gets an empty list.
    for (const auto& entry : std::filesystem::directory_iterator(folder(), error)) {
        const long number = recentNumber(entry.path().filename().string());
        if (number >= 0 && entry.is_regular_file(error)) {
            found.emplace_back(number, entry.path().string());
        }
    }
    // Compares numbers, not text, so that 10 ranks as newer than 9.
    std::sort(found.begin(), found.end(),
              [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<std::string> paths;
    for (auto& [number, path] : found) {
        paths.push_back(std::move(path));
    }
    return paths;
}

bool ReplayShelf::keep(const Replay& replay) {
    return keepWithBest(replay, bestPath(replay.mode), false);
}

bool ReplayShelf::keepDaily(const Replay& replay) {
    return keepWithBest(replay, dailyPath(replay.mode), true);
}

bool ReplayShelf::keepWithBest(const Replay& replay, const std::string& best, bool sameSeedOnly) {
    std::error_code error;
    std::filesystem::create_directories(folder(), error);
    if (error) {
        engine::logWarning("Replay not kept: %s cannot be made (%s)", folder().c_str(),
                           error.message().c_str());
        return false;
    }
    const engine::FileUtils* files = engine::FileUtils::getInstance();
    std::vector<std::string> kept = recent();
    // The list is newest first, so its front holds the highest number; gaps lower down are not
    // refilled.
    const long next =
        kept.empty() ? 1
                     : recentNumber(std::filesystem::path(kept.front()).filename().string()) + 1;
    const bool recentWritten =
        replay.writeToFile(folder() + "/" + kRecentPrefix + std::to_string(next) + kSuffix);
    if (recentWritten) {
        // The list was read before the new file was written, so nine old ones may stay beside it.
        // With 12 down to 3 kept, 13 is written and index 9, number 3, goes. A failed write
        // removes nothing.
        for (std::size_t i = kRecentKept - 1; i < kept.size(); ++i) {
            files->removeFile(kept[i]);
        }
    }
    bool bestWritten = false;
    const std::optional<Replay> previous =
        files->isFileExist(best) ? Replay::readFromFile(best) : std::nullopt;
    // An equal score leaves the earlier replay in place. For a daily game a different seed
    // replaces the kept one even with a lower score.
    if (!previous || (sameSeedOnly && previous->seed != replay.seed) ||
        replay.score > previous->score) {
        bestWritten = replay.writeToFile(best);
    }
    if (!recentWritten) {
        engine::logWarning("Replay not kept: the recent replay could not be written");
    }
    return recentWritten || bestWritten;
}
