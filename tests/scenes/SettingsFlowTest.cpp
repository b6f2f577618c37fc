/*
 * Works the settings screen by taps and checks that each switch agrees with what stands behind it:
 * the audio device, the user plugin or the stored language. openSettings is the way in and
 * launches the game when no menu is running. Anything the launch reads, such as the system's
 * languages or the files of an earlier run, must therefore be in place before it is called. Two
 * tests relaunch on the same files to show that a choice was written out and not just held in
 * memory.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/io/FileUtils.h"
#include "engine/media/Texture.h"
#include "engine/text/Translator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/MenuItemImage.h"
#include "engine/ui/MenuItemToggle.h"
#include "engine/ui/Sprite.h"
#include "scenes/ScreenFlowFixture.h"
#include "storage/AudioManager.h"
#include "support/plugins/TestPlugins.h"
#include "support/plugins/TestUserPlugin.h"

namespace {

namespace fs = std::filesystem;
using sorvel::test::TestPlugins;

class SettingsFlowTest : public sorvel::test::ScreenFlowFixture {
  protected:
    SettingsLayer* openSettings() {
        // The launch happens only when the menu is not the running screen, as at the start of a
        // test or after a relaunch. From the menu itself the game goes on as it is.
        if (screenAs<MenuLayer>() == nullptr && toMenu() == nullptr) {
            return nullptr;
        }
        EXPECT_TRUE(tap("itemExtra"));
        // Waits for the extra items to come in, as "itemSettings" has to be in place before it is
        // tapped.
        advance(0.35);
        tapAndSlide("itemSettings");
        return screenAs<SettingsLayer>();
    }

    // 0 is the on or connected state and 1 the off state. An item that is no toggle gives -1,
    // which equals neither, so the comparison fails instead of crashing on null.
    static int stateOf(engine::MenuItem* item) {
        auto* toggle = dynamic_cast<engine::MenuItemToggle*>(item);
        return toggle != nullptr ? static_cast<int>(toggle->getSelectedIndex()) : -1;
    }

    // A switch's pictures: for each state its normal, selected and (when it has one) disabled.
    static std::vector<std::string> picturesOf(engine::MenuItem* item) {
        std::vector<std::string> names;
        auto* toggle = dynamic_cast<engine::MenuItemToggle*>(item);
        if (toggle == nullptr) {
            return names;
        }
        for (engine::MenuItem* state : toggle->getSubItems()) {
            auto* image = dynamic_cast<engine::MenuItemImage*>(state);
            if (image == nullptr) {
                names.push_back("?");
                continue;
            }
            for (engine::Node* picture :
                 {image->getNormalImage(), image->getSelectedImage(), image->getDisabledImage()}) {
                // A missing picture is skipped, so the list's length tells the kinds apart: two
                // states of two pictures give four names for music, two of three give six for the
                // connect switch.
                if (picture != nullptr) {
                    names.push_back(imageOf(dynamic_cast<engine::Sprite*>(picture)));
                }
            }
        }
        return names;
    }

    // Declaring this name hides the fixture's textOf for labels within this class. A missing label
    // gives a text with its name in it, so the failed comparison says which one was not found.
    std::string textOf(const std::string& name) {
        auto* label = findAs<engine::Label>(name);
        return label != nullptr ? label->getString() : "(no " + name + ")";
    }
    std::string languageButton() {
        auto* button = findAs<engine::Button>("buttonLanguage");
        return button != nullptr ? button->getTitle() : "(no language button)";
    }

    void TearDown() override {
        // The translator is a single object for the whole process, so a language chosen in one
        // test would carry over into the next.
        engine::Translator::getInstance()->setLanguage(engine::Translator::kSourceLanguage);
    }

    // The process ends and starts again on the same writable folder.
    void relaunch() {
        // The files are set aside because the writable path is asked for again after useFrameSize
        // and may then be another folder. They go back before the next launch, which openSettings
        // does, so that launch finds them.
        const fs::path kept = fs::path(::testing::TempDir()) / "sorvel-relaunch";
        // A run that was cut short may have left this folder behind, and the copy below throws on
        // files that already exist.
        fs::remove_all(kept);
        const std::string folder = engine::FileUtils::getInstance()->getWritablePath();
        fs::copy(folder, kept, fs::copy_options::recursive);
        useFrameSize(engine::Size(640, 960));
        fs::copy(kept, engine::FileUtils::getInstance()->getWritablePath(),
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        fs::remove_all(kept);
    }
};

TEST_F(SettingsFlowTest, TheSwitchesShowAndChangeWhatTheAudioPlays) {
    SettingsLayer* settings = openSettings();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(stateOf(settings->getItemMusic()), 0);
    EXPECT_EQ(stateOf(settings->getItemSound()), 0);
    EXPECT_EQ(stateOf(settings->getItemGameCenter()), 1) << "nobody signed in";
    EXPECT_EQ(imageOf(settings->getSpriteGameService()), "settings_google_play.png");
    // The order is that of picturesOf: both pictures of state 0, then both of state 1. State 0 is
    // thus the one drawn as on.
    const std::vector<std::string> onOff{"settings_on_1.png", "settings_on_2.png",
                                         "settings_off_1.png", "settings_off_2.png"};
    EXPECT_EQ(picturesOf(settings->getItemMusic()), onOff);
    EXPECT_EQ(picturesOf(settings->getItemSound()), onOff);
    EXPECT_EQ(picturesOf(settings->getItemGameCenter()),
              (std::vector<std::string>{"settings_connect_1.png", "settings_connect_2.png",
                                        "settings_connect_3.png", "settings_disconnect_1.png",
                                        "settings_disconnect_2.png", "settings_disconnect_1.png"}));
    ASSERT_EQ(audio()->currentMusic(), "menu.mp3");

    // Each tap is checked in three places: the switch, the manager's setting and the music the
    // device really plays. An empty name means that nothing plays.
    ASSERT_TRUE(tap("itemMusic"));
    runFrames(1);
    EXPECT_EQ(stateOf(settings->getItemMusic()), 1);
    EXPECT_FALSE(AudioManager::sharedAudioManager()->isMusicEnable());
    EXPECT_EQ(audio()->currentMusic(), "");
    ASSERT_TRUE(tap("itemMusic"));
    runFrames(1);
    EXPECT_EQ(stateOf(settings->getItemMusic()), 0);
    EXPECT_EQ(audio()->currentMusic(), "menu.mp3");

    // Off: the press is heard first, then cut; from then on no effect plays.
    audio()->clear();
    ASSERT_TRUE(tap("itemSound"));
    runFrames(1);
    EXPECT_EQ(stateOf(settings->getItemSound()), 1);
    EXPECT_EQ(audio()->playedEffects(), std::vector<std::string>{"button_press.mp3"});
    tapAndSlide("buttonBack");
    ASSERT_NE(screenAs<MenuLayer>(), nullptr);
    // The list still holds the one press from before, so the tap on the back button made no sound.
    EXPECT_EQ(audio()->playedEffects(), std::vector<std::string>{"button_press.mp3"});
}

TEST_F(SettingsFlowTest, TheSwitchesPersistAcrossARelaunch) {
    SettingsLayer* settings = openSettings();
    ASSERT_NE(settings, nullptr);
    ASSERT_TRUE(tap("itemMusic"));
    runFrames(1);
    ASSERT_TRUE(tap("itemSound"));
    runFrames(1);
    // The old settings pointer belongs to the run that has ended, so it is fetched again before it
    // is used.
    relaunch();
    settings = openSettings();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(stateOf(settings->getItemMusic()), 1);
    EXPECT_EQ(stateOf(settings->getItemSound()), 1);
    EXPECT_FALSE(audio()->isMusicPlaying());
    EXPECT_TRUE(audio()->playedEffects().empty());
    // On again: the press came while effects were still off, so it is not heard.
    ASSERT_TRUE(tap("itemSound"));
    runFrames(1);
    EXPECT_EQ(stateOf(settings->getItemSound()), 0);
    EXPECT_TRUE(audio()->playedEffects().empty());
    tapAndSlide("buttonBack");
    // An ASSERT, because front() on an empty vector is undefined.
    ASSERT_FALSE(audio()->playedEffects().empty());
    EXPECT_EQ(audio()->playedEffects().front(), "button_press.mp3") << "effects are on";
}

// The switch shows what the service reports: a sign-in under way or refused is not shown as
// signed in.
TEST_F(SettingsFlowTest, TheConnectSwitchSignsInAndOutAndShowsWhatTheServiceReports) {
    SettingsLayer* settings = openSettings();
    ASSERT_NE(settings, nullptr);
    sorvel::test::TestUserPlugin* user = TestPlugins::user();
    ASSERT_NE(user, nullptr);

    // The test plugin holds the request until the test answers it, which makes the time in between
    // visible. The switch has to stay at 1 during that wait although it was pressed.
    ASSERT_TRUE(tap("itemGameCenter"));
    runFrames(1);
    EXPECT_EQ(user->waitingLogins(), 1u);
    EXPECT_EQ(stateOf(settings->getItemGameCenter()), 1) << "not signed in yet";
    // Code 1 refuses the sign-in and code 0 further down accepts it. The half second after each
    // reply gives the screen time to take it in.
    ASSERT_TRUE(user->replyLogin(1, "cancelled"));
    advance(0.5);
    EXPECT_EQ(stateOf(settings->getItemGameCenter()), 1) << "the sign-in failed";

    ASSERT_TRUE(tap("itemGameCenter"));
    runFrames(1);
    ASSERT_TRUE(user->replyLogin(0));
    advance(0.5);
    EXPECT_TRUE(user->isLoggedIn());
    EXPECT_EQ(stateOf(settings->getItemGameCenter()), 0);

    ASSERT_TRUE(tap("itemGameCenter"));
    runFrames(1);
    EXPECT_EQ(user->count("logout"), 1);
    ASSERT_TRUE(user->replyLogout(2));
    advance(0.5);
    EXPECT_FALSE(user->isLoggedIn());
    EXPECT_EQ(stateOf(settings->getItemGameCenter()), 1);
    // Two sign-ins in all, the refused one and the accepted one. The third press asked for a
    // sign-out and did not add another.
    EXPECT_EQ(user->count("login"), 2);
}

TEST_F(SettingsFlowTest, TheBackKeyLeavesTheSettings) {
    ASSERT_NE(openSettings(), nullptr);
    backAndSlide();
    EXPECT_NE(screenAs<MenuLayer>(), nullptr);
}

}  // namespace

namespace {

TEST_F(SettingsFlowTest, AFreshInstallationSpeaksTheSystemsLanguageAndKeepsIt) {
    struct Case {
        std::vector<std::string> system;
        std::string language;
        std::string music;
        std::string button;
    };
    // The second case passes over Japanese, takes the next wish and turns "pt-BR" into "pt_BR".
    // The locale "C" and an empty list both end at English.
    const Case cases[] = {
        {{"pl_PL.UTF-8"}, "pl", "Muzyka", "Polski"},
        {{"ja_JP", "pt-BR"}, "pt_BR", "Música", "Português (Brasil)"},
        {{"C"}, "en", "Music", "English"},
        {{}, "en", "Music", "English"},
    };
    for (const Case& c : cases) {
        useFrameSize(engine::Size(640, 960));
        // Set before openSettings, since that call launches the game and the launch picks the
        // language.
        headless().setPreferredLanguages(c.system);
        ASSERT_NE(openSettings(), nullptr) << c.language;
        EXPECT_EQ(store()->getLanguageCode(), c.language);
        // The choice is stored at the first start already, without a press on the language button.
        EXPECT_TRUE(store()->hasLanguageCode()) << c.language;
        EXPECT_EQ(textOf("labelMusic"), c.music);
        EXPECT_EQ(languageButton(), c.button);
    }
}

TEST_F(SettingsFlowTest, TheLanguageSwitchChangesEveryTextAtOnceAndSurvivesARelaunch) {
    ASSERT_NE(openSettings(), nullptr);
    ASSERT_EQ(textOf("labelMusic"), "Music");
    ASSERT_TRUE(tap("buttonLanguage"));
    runFrames(1);
    EXPECT_EQ(languageButton(), "Deutsch");
    EXPECT_EQ(store()->getLanguageCode(), "de");
    EXPECT_EQ(textOf("labelMusic"), "Musik");
    EXPECT_EQ(textOf("labelSound"), "Töne");
    EXPECT_EQ(textOf("labelGameService"), "Spieldienst");
    EXPECT_EQ(textOf("labelLanguage"), "Sprache");
    auto* title = findAs<engine::Sprite>("spriteTitle");
    ASSERT_NE(title, nullptr);
    // The whole path is checked and not just the file name, because the name is the same in each
    // language and the folder tells them apart.
    EXPECT_NE(title->getTexture()->getPath().find("locale/de/pictures/settings_title.png"),
              std::string::npos)
        << title->getTexture()->getPath();
    // Round the list and back to German: every language has the same texts translated.
    for (std::size_t i = 1; i < 9; ++i) {
        ASSERT_TRUE(tap("buttonLanguage"));
        runFrames(1);
        EXPECT_NE(textOf("labelMusic"), "Music") << languageButton();
    }
    // The first tap went from English to German and the loop made eight more, each to a language
    // other than English. This tenth tap closes a ring of ten, and the one after it reaches German
    // again.
    ASSERT_TRUE(tap("buttonLanguage"));
    runFrames(1);
    EXPECT_EQ(textOf("labelMusic"), "Music");
    ASSERT_TRUE(tap("buttonLanguage"));
    runFrames(1);
    ASSERT_EQ(languageButton(), "Deutsch");

    // The system asks for French now; the kept choice wins.
    relaunch();
    // Comes after the relaunch but before openSettings, so the new launch sees both the French
    // wish and the stored "de".
    headless().setPreferredLanguages({"fr_FR.UTF-8"});
    ASSERT_NE(openSettings(), nullptr);
    EXPECT_EQ(textOf("labelMusic"), "Musik");
    EXPECT_EQ(languageButton(), "Deutsch");
    // Goes on to the pause dialog to show that the kept language also reaches a screen opened
    // later, not just the settings.
    tapAndSlide("buttonBack");
    GameLayer* layer = playMode(MoveMode);
    ASSERT_NE(layer, nullptr);
    tapAndSlide("buttonMenu");
    auto* resume = findAs<engine::Button>("buttonResume");
    ASSERT_NE(resume, nullptr);
    EXPECT_EQ(resume->getTitle(), "Weiter");
}

}  // namespace
