#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "desktop/system/DesktopPlatform.h"
#include "headless/TemporaryFolder.h"
#include "support/LogCapture.h"

namespace sorvel::test {
namespace {

// An opener that fails says so once in the log (the player sees no browser and the log says
// why); one that succeeds says nothing. Its status is read when it is reaped, on later calls and
// when the platform goes.
TEST(OpenerExit, AFailingOpenerIsLoggedOnceAndASucceedingOneNotAtAll) {
    const struct {
        int status;
        int lines;
    } cases[] = {{0, 0}, {3, 1}, {127, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        engine::headless::TemporaryFolder folder{false};
        const std::string opener = folder.file("opener");
        std::ofstream(opener) << "#!/bin/sh\nexit " << c.status << "\n";
        ASSERT_EQ(::chmod(opener.c_str(), 0755), 0);
        LogCapture log;
        {
            desktop::DesktopPlatform platform(opener);
            ASSERT_TRUE(platform.openURL("https://example.org"));
            for (int i = 0; i < 500 && platform.runningChildren() > 0; ++i) {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            ASSERT_EQ(platform.runningChildren(), 0u) << "the opener never finished";
            platform.runningChildren();
        }
        EXPECT_EQ(
            log.countPrefix("DesktopPlatform: the opener exited with " + std::to_string(c.status)),
            c.lines);
        EXPECT_EQ(log.countPrefix("DesktopPlatform: "), c.lines)
            << testing::PrintToString(log.texts());
    }
}

}  // namespace
}  // namespace sorvel::test
