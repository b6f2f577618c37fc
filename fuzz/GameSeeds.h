#pragma once

#include <functional>
#include <string>
#include <vector>

class Game;

namespace sorvel::fuzz {

// A few games of every mode, from a fresh board to a nearly full one with 0..3 announced
// balls, each written by `write` to a file whose bytes are returned.
std::vector<std::string> gameSeeds(const std::function<bool(Game&, const std::string&)>& write);

}  // namespace sorvel::fuzz
