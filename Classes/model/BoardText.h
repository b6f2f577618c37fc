#pragma once

#include <string>

class Game;

// The position as a replay records it: 81 hex digits, one a cell, row-major from row 0.
std::string boardText(const Game& game);
