#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

#include "board/BallSheet.h"
#include "board/MadeGame.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextNode.h"
#include "model/Game.h"
#include "scenes/GameLayer.h"
#include "sprites/BallSprite.h"
#include "sprites/BoardSprite.h"
#include "sprites/NextBallsSprite.h"
#include "state/BoardState.h"
#include "storage/Persistence.h"
#include "support/ServicesFixture.h"
#include "support/WidgetFixture.h"
#include "support/plugins/TestPlugins.h"

namespace sorvel::test {

// A text node that counts what it is told: 65 points of width per character, so eight
// characters reach the 520 points at which the game shrinks its score label.
class CountingLabel : public engine::TextNode {
  public:
    static constexpr float kCharacterWidth = 65.0f;

    static CountingLabel* create() { return engine::createAutoreleased<CountingLabel>(); }

    void setString(const std::string& value) override {
        text = value;
        ++sets;
        setContentSize(engine::Size(kCharacterWidth * static_cast<float>(value.size()), 20.0f));
    }
    const std::string& getString() const override { return text; }
    void setAlignment(engine::TextHAlignment value) override { alignment = value; }
    engine::TextHAlignment getAlignment() const override { return alignment; }

    std::string text;
    int sets = 0;
    engine::TextHAlignment alignment = engine::TextHAlignment::Left;
};

// The game screen built in code around a board, on the headless backend (320 x 480 points):
// a centre panel, counting labels for score and counter, an undo button and the preview bound
// as the scene file would bind them; the ball frames and board pictures are stand-ins.
class BoardFixture : public WidgetFixture {
  protected:
    BoardFixture() { resetServiceSingletons(); }
    ~BoardFixture() override {
        engine::AutoreleasePool::current().drain();
        resetServiceSingletons();
    }

    void SetUp() override {
        ASSERT_TRUE(loadBallSheet(resources.path()));
        writeImage("bg_board.png", 320, 320);
        writeImage("board.png", 300, 300);
        writeImage("tray.png", 120, 40);
        for (const char* picture :
             {"mode_move.png", "mode_time.png", "mode_action.png", "mode_endless.png"}) {
            writeImage(picture, 40, 40);
        }
        srand48(7);
        // The dialogs the game screen opens, read from the game's own scene files.
        for (const char* screen : {"PauseLayer.json", "ResultLayer.json", "ConfirmLayer.json"}) {
            std::ifstream file(std::string(SORVEL_SOURCE_DIR) + "/Resources/interfaces/" + screen);
            writeText(screen, std::string(std::istreambuf_iterator<char>(file), {}));
        }

        layer = GameLayer::create();
        ASSERT_NE(layer, nullptr);
        layer->retain();
        nodeCenter = engine::Node::create();
        nodeCenter->setPosition(160, 240);
        layer->addChild(nodeCenter);
        labelScore = CountingLabel::create();
        textCounter = CountingLabel::create();
        undoButton = engine::Button::create();
        nextBalls = NextBallsSprite::create();
        nextBalls->setTexture("tray.png");
        badge = engine::Sprite::create("mode_move.png");
        for (engine::Node* node : std::initializer_list<engine::Node*>{
                 labelScore, textCounter, undoButton, nextBalls, badge}) {
            layer->addChild(node);
        }
        bind("nodeCenter", nodeCenter);
        bind("labelScore", labelScore);
        bind("textCounter", textCounter);
        bind("buttonUndo", undoButton);
        bind("spriteNextBalls", nextBalls);
        bind("spriteMode", badge);
        layer->onNodeLoaded(layer, nullptr);
        board = layer->getBoard();
        ASSERT_NE(board, nullptr);
    }

    void TearDown() override {
        if (layer != nullptr) {
            layer->removeFromParent();
            layer->release();
        }
    }

    void bind(const char* name, engine::Node* node) {
        EXPECT_TRUE(layer->onAssignMember(layer, name, node)) << name;
    }

    // The screen enters the stage with the game and its slide ends (the timer starts then).
    void enter(Game* game, bool waitForSlide = true) {
        layer->setGame(game);
        scene->addChild(layer);
        if (waitForSlide) {
            backend.advance(0.3);
        }
    }
    Game* game() const { return layer->getGame(); }

    engine::Point worldOf(int row, int column) const {
        return board->getSpriteBoard()->convertToWorldSpace(board->convertCellToPoint(row, column));
    }
    void tapCell(int row, int column) {
        backend.tap(worldOf(row, column));
        backend.runFrames(1);
    }
    std::string stateName() const { return board->getState()->getName(); }
    std::vector<std::string> effects() const { return backend.getAudio()->playedEffects(); }
    int count(const std::string& effect) const {
        int n = 0;
        for (const std::string& played : effects()) {
            n += played == effect ? 1 : 0;
        }
        return n;
    }
    int interstitials() const {
        TestAdmobPlugin* admob = TestPlugins::admob();
        int n = 0;
        if (admob != nullptr) {
            for (const PluginCall& call : admob->callsTo("showAds")) {
                n += call.params.size() == 2 && call.params[1] == engine::plugin::PluginParam(0);
            }
        }
        return n;
    }
    // Announced ball i is shown small at its cell.
    bool announcedShown(int i) const { return sorvel::test::announcedShown(board, game(), i); }

    TestPlugins plugins;
    GameLayer* layer = nullptr;
    BoardSprite* board = nullptr;
    engine::Node* nodeCenter = nullptr;
    CountingLabel* labelScore = nullptr;
    CountingLabel* textCounter = nullptr;
    engine::Button* undoButton = nullptr;
    NextBallsSprite* nextBalls = nullptr;
    engine::Sprite* badge = nullptr;
};

}  // namespace sorvel::test
