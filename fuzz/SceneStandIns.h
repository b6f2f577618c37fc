#pragma once

#include <nlohmann/json.hpp>

namespace engine {
class NodeLoaderLibrary;
}

namespace sorvel::fuzz {

// Registers a plain loader for each class of the tree that ends in "Layer" or "Sprite" and that
// the library does not know, so the game's own scene files (whose screens and widgets are named
// so) read whole without the game behind them.
void addSceneStandIns(const nlohmann::json& node, engine::NodeLoaderLibrary* library);

}  // namespace sorvel::fuzz
