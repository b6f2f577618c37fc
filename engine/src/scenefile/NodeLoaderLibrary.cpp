/*
 * Finds the loader for a class name. Names and loaders are kept in two parallel lists, where the
 * same index belongs to the same entry, so a change to one must be matched in the other. A new
 * library starts with the engine's own kinds and the focus ring, and registering a name again
 * replaces its loader. One shared library is built on first request, while create() gives a
 * separate one.
 */
#include "engine/scenefile/NodeLoaderLibrary.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/scenefile/NodeLoader.h"
#include "engine/ui/FocusRing.h"

namespace engine {
namespace {

NodeLoaderLibrary* shared = nullptr;

// A kind left out of this list gets no loader in a new library.
constexpr NodeKind kEngineKinds[] = {
    NodeKind::Node,   NodeKind::Layer,           NodeKind::Sprite,
    NodeKind::Label,  NodeKind::BitmapFontLabel, NodeKind::Scale9Sprite,
    NodeKind::Menu,   NodeKind::MenuItemImage,   NodeKind::MenuItemToggle,
    NodeKind::Button,
};

// The keyboard and controller focus of a screen: read as a Scale9Sprite (its picture and insets).
class FocusRingLoader : public NodeLoader {
  public:
    FocusRingLoader() : NodeLoader(NodeKind::Scale9Sprite) {}
    Node* createNode() override { return FocusRing::create(); }
};

}  // namespace

NodeLoaderLibrary* NodeLoaderLibrary::getInstance() {
    if (shared == nullptr) {
        shared = create();
        if (shared != nullptr) {
            // create() returns an autoreleased object; this reference keeps it until
            // destroyInstance(). After a failed creation the pointer stays null and the next call
            // tries again.
            shared->retain();
        }
    }
    return shared;
}

// Loaders registered on the shared library go with it: the next getInstance() builds one with the
// engine's own set only.
void NodeLoaderLibrary::destroyInstance() {
    if (shared != nullptr) {
        shared->release();
        shared = nullptr;
    }
}

NodeLoaderLibrary* NodeLoaderLibrary::create() {
    return createAutoreleased<NodeLoaderLibrary>([](NodeLoaderLibrary& library) {
        for (NodeKind kind : kEngineKinds) {
            library.registerNodeLoader(nodeKindName(kind), NodeLoader::create(kind));
        }
        auto* focus = new (std::nothrow) FocusRingLoader();
        if (focus != nullptr) {
            focus->autorelease();
            library.registerNodeLoader("FocusRing", focus);
        }
        return true;
    });
}

void NodeLoaderLibrary::registerNodeLoader(const std::string& className, NodeLoader* loader) {
    if (loader == nullptr) {
        logError("NodeLoaderLibrary: no loader given for \"%s\"", className.c_str());
        return;
    }
    const auto found = std::find(names_.begin(), names_.end(), className);
    if (found == names_.end()) {
        names_.push_back(className);
        loaders_.pushBack(loader);
        return;
    }
    // The loader is replaced at the same index, so names_ needs no change.
    const auto index = static_cast<std::size_t>(found - names_.begin());
    loader->retain();  // the slot may hold the only other reference to it
    loaders_.erase(index);
    loaders_.insert(index, loader);
    loader->release();
}

void NodeLoaderLibrary::unregisterNodeLoader(const std::string& className) {
    const auto found = std::find(names_.begin(), names_.end(), className);
    if (found != names_.end()) {
        // The index is worked out before the name is erased, since erasing makes the iterator
        // invalid.
        loaders_.erase(static_cast<std::size_t>(found - names_.begin()));
        names_.erase(found);
    }
}

NodeLoader* NodeLoaderLibrary::getNodeLoader(const std::string& className) const {
    const auto found = std::find(names_.begin(), names_.end(), className);
    return found == names_.end() ? nullptr
                                 : loaders_.at(static_cast<std::size_t>(found - names_.begin()));
}

}  // namespace engine
