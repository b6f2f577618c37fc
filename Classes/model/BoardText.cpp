/*
 * Writes the board as hex text, keeping the low four bits of a cell so the index stays within the
 * sixteen digits.
 */
#include "model/BoardText.h"

#include "model/Game.h"

std::string boardText(const Game& game) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(Game::kCellCount);
    for (int row = 0; row < Game::kBoardSize; ++row) {
        for (int column = 0; column < Game::kBoardSize; ++column) {
            text += kDigits[game.getValue(row, column) & 15];
        }
    }
    return text;
}
