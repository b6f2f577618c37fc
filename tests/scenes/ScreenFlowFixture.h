#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Ref.h"
#include "engine/io/KeyValueStore.h"
#include "engine/media/Texture.h"
#include "engine/ui/Button.h"
#include "model/Game.h"
#include "scenes/GameLayer.h"
#include "scenes/LoadLayer.h"
#include "scenes/MenuLayer.h"
#include "scenes/PauseLayer.h"
#include "scenes/ResultLayer.h"
#include "scenes/SettingsLayer.h"
#include "storage/Persistence.h"
#include "support/GamePlayFixture.h"

namespace sorvel::test {

// What a player sees of a game: the balls, the announced balls, the score and the counter.
struct Position {
    int cells[81];
    int next[3][3];
    int score;
    int counter;

    static Position of(Game* game) {
        Position p{};
        for (int i = 0; i < 81; ++i) {
            p.cells[i] = game->getValue(i / 9, i % 9);
        }
        for (int i = 0; i < 3 && i < game->getNextBallCount(); ++i) {
            p.next[i][0] = game->getNextBallCell(i).row;
            p.next[i][1] = game->getNextBallCell(i).column;
            p.next[i][2] = game->getNextBallColor(i);
        }
        p.score = game->getScore();
        p.counter = game->getCounter();
        return p;
    }
    bool operator==(const Position&) const = default;
};

// The whole game from the splash, driven by taps and the back key only. Every step waits out the
// slides it starts (0.3 s each way, a little more so the next screen has entered).
class ScreenFlowFixture : public GamePlayFixture {
  protected:
    static constexpr double kSlide = 0.4;
    static constexpr int kSeenTag = 0x5ee;

    static const char* modeWord(GameMode mode) {
        switch (mode) {
            case MoveMode:
                return "Move";
            case TimeMode:
                return "Time";
            case ActionMode:
                return "Action";
            case EndlessMode:
                return "Endless";
        }
        return "?";
    }

    // Launch, the splash's second, the menu's slide in: the menu, or null.
    MenuLayer* toMenu() {
        if (!launch()) {
            ADD_FAILURE() << "no launch";
            return nullptr;
        }
        advance(1.0);
        advance(kSlide);
        return screenAs<MenuLayer>();
    }

    // Taps the mode's item and waits for the play and load buttons to land.
    void chooseMode(GameMode mode) {
        const std::string item = std::string("item") + modeWord(mode) + "Mode";
        EXPECT_TRUE(tap(item)) << item;
        advance(0.6);
    }

    // The menu's play button now on screen, tapped; the screen it leads to after the slide.
    engine::Node* tapPlay() {
        auto* menu = screenAs<MenuLayer>();
        if (menu == nullptr || !tap(menu->getButtonPlay())) {
            ADD_FAILURE() << "no menu to play from";
            return nullptr;
        }
        advance(kSlide);
        return screen();
    }
    engine::Node* tapLoad() {
        auto* menu = screenAs<MenuLayer>();
        if (menu == nullptr || !tap(menu->getButtonLoad())) {
            ADD_FAILURE() << "no menu to load from";
            return nullptr;
        }
        advance(kSlide);
        return screen();
    }

    // From the menu: the mode chosen, Play pressed, the game screen entered.
    GameLayer* playMode(GameMode mode) {
        chooseMode(mode);
        tapPlay();
        auto* layer = screenAs<GameLayer>();
        EXPECT_NE(layer, nullptr) << "no game screen for " << modeWord(mode);
        return layer;
    }

    // Every file of the writable folder and its folders (the replays'), the store written out
    // first.
    std::map<std::string, std::string> writableFiles() const {
        namespace fs = std::filesystem;
        engine::KeyValueStore::getInstance()->flush();
        std::map<std::string, std::string> contents;
        const fs::path root = backend->getFolder().path();
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            if (!entry.is_regular_file()) {
                continue;
            }
            std::ifstream in(entry.path(), std::ios::binary);
            contents[fs::relative(entry.path(), root).string()] =
                std::string(std::istreambuf_iterator<char>(in), {});
        }
        return contents;
    }

    // Taps the named node of the running screen and waits out the slide it starts.
    void tapAndSlide(const std::string& name) {
        EXPECT_TRUE(tap(name)) << name;
        advance(kSlide);
    }
    // The same for a press that asks first, answered with its destructive verb.
    void tapConfirmAndSlide(const std::string& name) {
        EXPECT_TRUE(tapAndConfirm(name)) << name;
        advance(kSlide);
    }
    void backAndSlide() {
        pressBack();
        advance(kSlide);
    }

    // Moves by taps, each waited out until the board waits again.
    void playMoves(GameLayer* layer, int moves) {
        for (int i = 0; i < moves; ++i) {
            ASSERT_TRUE(playOneMove(layer)) << "move " << i;
            advance(1.5);
        }
    }

    // Plays by taps until the result screen is up, and waits out its slide in.
    void playToTheEnd(GameLayer* layer, int maxMoves = 400) {
        GamePlayFixture::playToTheEnd(layer, maxMoves);
        advance(kSlide);
    }

    // Plays the game to its end the hard way for a recording: an undo, a pause with the ball still
    // on its way, and a pause while the board waits. The result screen is up after it.
    void playToTheEndWithUndoAndPauses(GameLayer* layer) {
        playMoves(layer, 2);
        layer->onUndoClicked(nullptr, engine::ControlEvent::TouchUpInside);
        advance(0.5);
        EXPECT_TRUE(playOneMove(layer));
        runFrames(2);
        tapAndSlide("buttonMenu");
        tapAndSlide("buttonResume");
        playMoves(layer, 1);
        tapAndSlide("buttonMenu");
        tapAndSlide("buttonResume");
        playToTheEnd(layer);
    }

    // The file name of the picture a sprite shows, "" for none.
    template <class Picture>
    static std::string imageOf(Picture* picture) {
        if (picture == nullptr || picture->getTexture() == nullptr) {
            return "";
        }
        const std::string& path = picture->getTexture()->getPath();
        return path.substr(path.find_last_of('/') + 1);
    }

    static Persistence* store() { return Persistence::sharedInstance(); }

    // Whether the audio device heard `first` before `second` (lines as describe() gives them).
    bool heardBefore(const std::string& first, const std::string& second) const {
        const std::vector<std::string> heard = audio()->describe();
        const auto a = std::find(heard.begin(), heard.end(), first);
        return a != heard.end() && std::find(a, heard.end(), second) != heard.end();
    }

    // Marks a screen so that any later one can be told apart from it, even one made at the
    // address this one had once it is gone (an optimised build soon reuses freed memory).
    static void markSeen(engine::Node* screen) { screen->setTag(kSeenTag); }
    static bool isMarkedSeen(const engine::Node* screen) { return screen->getTag() == kSeenTag; }

    // Objects alive once the frame's autoreleased objects are gone.
    static std::size_t liveObjects() {
        engine::AutoreleasePool::current().drain();
        return engine::Ref::liveObjectCount();
    }
};

}  // namespace sorvel::test
