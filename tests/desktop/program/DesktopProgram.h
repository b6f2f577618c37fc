#pragma once

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/media/Image.h"
#include "headless/TemporaryFolder.h"
#include "support/ChildProcess.h"

namespace sorvel::test {

using Rgba = std::array<unsigned char, 4>;

// The real desktop program, run under SDL's offscreen video driver (software drawing, so no GL
// library is loaded) and dummy audio driver, with its saves in a temporary XDG data folder.
class DesktopProgram : public ::testing::Test {
  protected:
    // `wrapper` goes in front of the whole command (a shell that sets a limit first).
    ProcessResult run(const std::vector<std::string>& arguments,
                      const std::vector<std::string>& wrapper = {}) {
        std::vector<std::string> words = wrapper;
        words.insert(words.end(),
                     {"/usr/bin/env", "SDL_VIDEODRIVER=offscreen", "SDL_RENDER_DRIVER=software",
                      "SDL_FRAMEBUFFER_ACCELERATION=0", "SDL_AUDIODRIVER=dummy",
                      "XDG_DATA_HOME=" + folder.path() + "/data", SORVEL_DESKTOP_PROGRAM});
        words.insert(words.end(), arguments.begin(), arguments.end());
        ProcessResult result = runProcess(words);
        // Every run must end without a sanitizer report: no leak, no undefined behaviour.
        for (const char* report : {"AddressSanitizer", "LeakSanitizer", "runtime error"}) {
            EXPECT_EQ(result.output.find(report), std::string::npos) << result.output;
        }
        return result;
    }

    // Runs the script (one step a line) for `frames` frames and returns the last picture.
    engine::Image runScript(const std::string& script, int frames,
                            const std::vector<std::string>& extra = {}) {
        const std::string scriptPath = folder.file("input.txt");
        std::ofstream(scriptPath) << script;
        std::vector<std::string> arguments = {
            "--frames", std::to_string(frames), "--screenshot", shot(), "--script", scriptPath};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        const ProcessResult result = run(arguments);
        EXPECT_EQ(result.status, 0) << result.output;
        return picture(shot());
    }

    std::string shot() const { return folder.file("shot.png"); }
    std::string dataFolder() const { return folder.path() + "/data/sorvel"; }
    // The program's diagnostics: the log file in its data folder.
    std::string logText() const {
        std::ifstream in(dataFolder() + "/sorvel.log");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    static engine::Image picture(const std::string& path) {
        engine::Image image;
        EXPECT_TRUE(image.initWithImageFile(path)) << path;
        return image;
    }

    // A pixel at a window point (y down).
    static Rgba at(const engine::Image& image, int x, int y) { return image.getPixel(x, y); }

    engine::headless::TemporaryFolder folder{false};
};

}  // namespace sorvel::test
