#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <initializer_list>
#include <string>

#include "engine/base/Value.h"
#include "engine/io/FileUtils.h"
#include "engine/ui/Sprite.h"
#include "model/Game.h"
#include "sprites/BallSprite.h"
#include "sprites/BoardSprite.h"

namespace sorvel::test {

struct Ball {
    int row;
    int column;
    int color;
};

// A game of the mode with exactly these balls, announced balls and counter, read from a slot
// file as the game would read one; pending release.
inline Game* makeGame(GameMode mode, std::initializer_list<Ball> balls,
                      std::initializer_list<Ball> announced, int counter, int score = 0) {
    int grid[9][9] = {};
    for (const Ball& ball : balls) {
        grid[ball.row][ball.column] = ball.color;
    }
    engine::ValueVector rows;
    for (const auto& row : grid) {
        engine::ValueVector values;
        for (int value : row) {
            values.push_back(std::to_string(value));
        }
        rows.push_back(values);
    }
    engine::ValueVector next;
    for (const Ball& ball : announced) {
        next.push_back(engine::ValueVector{std::to_string(ball.row), std::to_string(ball.column),
                                           std::to_string(ball.color)});
    }
    engine::ValueMap file;
    file.set("mode", std::to_string(mode));
    file.set("score", std::to_string(score));
    file.set("move_count", "0");
    file.set("line_count", "0");
    file.set("duration", "0");
    file.set("counter", std::to_string(counter));
    file.set("combo", "0");
    file.set("balls", rows);
    file.set("next_balls", next);
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string path = files->getWritablePath() + "/made.sav";
    Game* game = Game::create();
    if (!files->writeValueMapToFile(file, path) || !game->openGame(path)) {
        ADD_FAILURE() << "could not make the game";
    }
    std::remove(path.c_str());
    return game;
}

// Announced ball i is shown small at its cell.
inline bool announcedShown(const BoardSprite* board, const Game* game, int i) {
    BallSprite* next = board->getNextBall(i);
    if (next == nullptr || !next->isSmall()) {
        return false;
    }
    return next->getPosition() == board->convertCellToPoint(game->getNextBallCell(i));
}

// Every occupied cell has its sprite and every sprite stands for a ball or an announced ball:
// the view is the one the model gives.
inline void expectViewMatchesModel(const BoardSprite* board, const Game* game) {
    int balls = 0;
    for (int row = 0; row < 9; ++row) {
        for (int column = 0; column < 9; ++column) {
            const Cell cell(row, column);
            BallSprite* sprite = board->getBall(cell);
            if (game->isEmpty(cell)) {
                EXPECT_EQ(sprite, nullptr) << row << "," << column;
            } else {
                ++balls;
                ASSERT_NE(sprite, nullptr) << row << "," << column;
                EXPECT_EQ(sprite->getColor(), game->getBall(cell));
            }
        }
    }
    EXPECT_EQ(static_cast<int>(board->getSpriteBoard()->getChildrenCount()),
              balls + game->getNextBallCount());
    for (int i = 0; i < game->getNextBallCount(); ++i) {
        EXPECT_TRUE(announcedShown(board, game, i)) << i;
    }
}

}  // namespace sorvel::test
