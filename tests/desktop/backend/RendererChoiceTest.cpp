/*
 * Checks which SDL renderer gets used for given environment settings and video drivers, both
 * through a whole SdlBackend and by calling preferFlatRenderer() directly. The environment belongs
 * to the whole process and SDL reads it as it starts, so a test first calls useOffscreenSdl(),
 * then changes variables, then starts SDL, and calls useOffscreenSdl() again at the end.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "SdlFixture.h"
#include "sdl/RendererChoice.h"
#include "support/CaseName.h"

namespace sorvel::test {
namespace {

// SDL's offscreen driver, with the two renderer settings as the environment gives them (unset
// when nullopt); what renderer the backend then draws with.
struct ChoiceCase {
    const char* name;
    std::optional<std::string> renderDriver;
    std::optional<std::string> framebufferAcceleration;
    const char* expectedRenderer;
};

const ChoiceCase kChoiceCases[] = {
    {"NothingAskedForDrawsInSoftware", std::nullopt, std::nullopt, "software"},
    {"AskedForSoftware", std::string("software"), std::string("0"), "software"},
};

// No value removes the variable, which a reader can tell from one set to an empty string.
void setOrUnset(const char* name, const std::optional<std::string>& value) {
    if (value) {
        ::setenv(name, value->c_str(), 1);
    } else {
        ::unsetenv(name);
    }
}

class OffscreenRendererChoice : public ::testing::TestWithParam<ChoiceCase> {
  protected:
    // Runs even when an ASSERT leaves the test early, so one case's settings do not reach the
    // next.
    ~OffscreenRendererChoice() override { useOffscreenSdl(); }
};

TEST_P(OffscreenRendererChoice, BackendDrawsWithTheFlatRenderer) {
    useOffscreenSdl();
    setOrUnset("SDL_RENDER_DRIVER", GetParam().renderDriver);
    setOrUnset("SDL_FRAMEBUFFER_ACCELERATION", GetParam().framebufferAcceleration);
    SceneApp app;
    auto backend = engine::sdl::SdlBackend::create(app);
    ASSERT_TRUE(backend);
    SDL_RendererInfo info{};
    ASSERT_EQ(SDL_GetRendererInfo(backend->getSdlRenderer(), &info), 0) << SDL_GetError();
    EXPECT_STREQ(info.name, GetParam().expectedRenderer);
    // The window's surface is the software renderer's own, not a GL texture behind it.
    EXPECT_STREQ(SDL_GetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION), "0");
}

INSTANTIATE_TEST_SUITE_P(Cases, OffscreenRendererChoice, testing::ValuesIn(kChoiceCases),
                         sorvel::test::CaseName());

TEST(RendererChoice, ARendererAskedForIsKept) {
    useOffscreenSdl();
    ::setenv("SDL_RENDER_DRIVER", "opengl", 1);
    // SDL chooses its video driver here, so the variables must be set before and
    // preferFlatRenderer() called after.
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    EXPECT_FALSE(engine::sdl::preferFlatRenderer());
    // The test sets no hint itself: SDL_GetHint also answers from the environment variable of that
    // name.
    EXPECT_STREQ(SDL_GetHint(SDL_HINT_RENDER_DRIVER), "opengl");
    SDL_Quit();
    useOffscreenSdl();
}

TEST(RendererChoice, OtherVideoDriversAreLeftAlone) {
    useOffscreenSdl();
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    ::unsetenv("SDL_RENDER_DRIVER");
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    EXPECT_FALSE(engine::sdl::preferFlatRenderer());
    // Null means that neither a hint nor the environment names a renderer, so the call chose none.
    EXPECT_EQ(SDL_GetHint(SDL_HINT_RENDER_DRIVER), nullptr);
    SDL_Quit();
    useOffscreenSdl();
}

// The software renderer asked for under any driver shows its picture without GL, unless the
// environment says how to.
TEST(RendererChoice, SoftwareDrawingGoesWithoutGlUnlessAskedOtherwise) {
    // The cast gives both list elements the same type, which the loop needs to deduce the list.
    for (const char* asked : {static_cast<const char*>(nullptr), "1"}) {
        useOffscreenSdl();
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        setOrUnset("SDL_FRAMEBUFFER_ACCELERATION",
                   asked != nullptr ? std::optional<std::string>(asked) : std::nullopt);
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        // False in both passes although the hint below differs, so the result says nothing about
        // the framebuffer setting.
        EXPECT_FALSE(engine::sdl::preferFlatRenderer());
        EXPECT_STREQ(SDL_GetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION), asked != nullptr ? "1" : "0");
        // Keeps the "0" of the first pass from lasting into the second, which must see the
        // environment's "1".
        SDL_ResetHints();
        SDL_Quit();
    }
    useOffscreenSdl();
}

}  // namespace
}  // namespace sorvel::test
