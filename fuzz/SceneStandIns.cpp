/*
 * Walks a parsed scene tree depth first and fills the loader library with plain layers and sprites
 * for class names it lacks. It has to run before a reader uses the same library on that tree.
 */
#include "SceneStandIns.h"

#include <string>

#include "engine/scenefile/NodeLoader.h"
#include "engine/scenefile/NodeLoaderLibrary.h"

namespace sorvel::fuzz {
namespace {

void addStandIns(const nlohmann::json& node, engine::NodeLoaderLibrary* library, int depth) {
    // The reader goes no deeper than 64 levels; neither do we.
    if (!node.is_object() || depth > 80) {
        // This also ends the walk for text that failed to parse, since a discarded JSON value is
        // not an object.
        return;
    }
    const auto name = node.find("class");
    if (name != node.end() && name->is_string()) {
        const std::string& text = name->get_ref<const std::string&>();
        // Loaders already present are left alone. "GameLayer" gets a layer loader on first sight,
        // and a second node of that class then finds it registered.
        if (library->getNodeLoader(text) == nullptr &&
            (text.ends_with("Layer") || text.ends_with("Sprite"))) {
            library->registerNodeLoader(
                text,
                engine::NodeLoader::create(text.ends_with("Layer") ? engine::NodeKind::Layer
                                                                   : engine::NodeKind::Sprite));
        }
    }
    const auto children = node.find("children");
    if (children != node.end() && children->is_array()) {
        for (const nlohmann::json& child : *children) {
            addStandIns(child, library, depth + 1);
        }
    }
}

}  // namespace

void addSceneStandIns(const nlohmann::json& node, engine::NodeLoaderLibrary* library) {
    addStandIns(node, library, 0);
}

}  // namespace sorvel::fuzz
