/*
 * Turns a JSON scene file into a tree of engine nodes in two passes. Building walks the JSON
 * recursively, makes each node through its loader, applies its properties and attaches its
 * children, while a parallel tree of BuiltNode records notes what still has to be bound. Binding
 * then walks those records over the finished tree, hands out members and callbacks and tells
 * listeners that nodes are loaded. A refused child is dropped with its subtree and the rest goes
 * on; a refused root makes the whole read return null before any binding starts.
 */
#include "engine/scenefile/SceneFileReader.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <vector>

#include "SceneFileProperties.h"
#include "engine/base/Log.h"
#include "engine/base/RefVector.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scenefile/NodeLoader.h"
#include "engine/scenefile/NodeLoaderLibrary.h"
#include "engine/scenefile/SceneFileCallbackResolver.h"
#include "engine/scenefile/SceneFileMemberAssigner.h"
#include "engine/scenefile/SceneFileNodeLoadedListener.h"
#include "engine/ui/MenuItemImage.h"
#include "engine/ui/MenuItemToggle.h"

namespace engine {
namespace {

using json = nlohmann::json;
using scenefile::Bindings;
using scenefile::NodeReading;
using scenefile::Target;

// Deeper than any screen needs, shallow enough that a damaged file cannot exhaust the stack.
constexpr int kMaxDepth = 64;

// A node that was built whole, with what is still to bind for it and its subtree.
struct BuiltNode {
    // A plain pointer that keeps nothing alive; during binding the references collected in
    // readNodeGraphFromData do that.
    Node* node = nullptr;
    NodeLoader* loader = nullptr;
    // Stored rather than rebuilt while binding, because the position in the children vector can
    // differ from the index in the file once a sibling was refused.
    std::string path;
    Bindings bindings;
    // Only children that were built and attached, in file order, so binding never meets a refused
    // node.
    std::vector<BuiltNode> children;
};

// Only a dot after the last slash counts as an extension: "menu" becomes "menu.json" and
// "ui.v2/menu" becomes "ui.v2/menu.json", while "menu.scene" stays as it is.
std::string withExtension(const std::string& name) {
    const auto slash = name.find_last_of('/');
    const auto dot = name.find_last_of('.');
    const bool hasExtension =
        dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return hasExtension ? name : name + ".json";
}

// The node's place in the file as a JSON pointer, with its member or name when it has one.
std::string describePath(const std::string& pointer, const json& object) {
    // "member" wins over "name", and a value that is not a string is passed over. A node at
    // /children/2 whose member is "title" is logged as "/children/2 (title)".
    for (const char* key : {"member", "name"}) {
        const auto found = object.find(key);
        if (found != object.end() && found->is_string()) {
            return pointer + " (" + found->get<std::string>() + ")";
        }
    }
    return pointer;
}

// First pass. What build() leaves in its out parameter counts only when it returns true: a late
// refusal can leave it partly filled, and the caller then discards it.
class Building {
  public:
    Building(const std::string& file, NodeLoaderLibrary* library)
        : file_(file), library_(library) {}

    // Null (logged) when the node cannot be built; its subtree is then left out.
    bool build(const json& object, const std::string& pointer, const Size& parentSize, int depth,
               BuiltNode& out) {
        // The root's empty pointer is shown as "/" in messages only. Child pointers extend the raw
        // pointer, which gives "/children/0" and not "//children/0".
        const std::string path = object.is_object()
                                     ? describePath(pointer.empty() ? "/" : pointer, object)
                                     : (pointer.empty() ? "/" : pointer);
        if (!object.is_object()) {
            refuse(path, "expected a node object", depth);
            return false;
        }
        // The root is at depth 0, so depth 64 still passes and 65 is refused. The test comes
        // before the node is created and before the recursion goes further.
        if (depth > kMaxDepth) {
            refuse(path, "nodes nested deeper than " + std::to_string(kMaxDepth) + " levels",
                   depth);
            return false;
        }
        const auto className = object.find("class");
        if (className == object.end() || !className->is_string()) {
            refuse(path, "no \"class\" name", depth);
            return false;
        }
        const std::string name = className->get<std::string>();
        NodeLoader* loader = library_->getNodeLoader(name);
        if (loader == nullptr) {
            refuse(path, "unknown class \"" + name + "\"", depth);
            return false;
        }
        Node* node = loader->createNode();
        if (node == nullptr) {
            refuse(path, "class \"" + name + "\" could not make its node", depth);
            return false;
        }
        // The reading below pairs this node with the loader's kind, so a mismatch has to stop
        // here, before any property is applied on the strength of that kind.
        if (!scenefile::isOfKind(node, loader->getKind())) {
            refuse(path,
                   "class \"" + name + "\" made a node that is not a " +
                       nodeKindName(loader->getKind()),
                   depth);
            return false;
        }
        out.node = node;
        out.loader = loader;
        out.path = path;
        // Holds references to the local path and to out.bindings, so it must not outlive this
        // call. Properties come before children because the children's percentages are measured
        // against this node's content size.
        NodeReading reading{file_, path, object, node, loader->getKind(), parentSize, out.bindings};
        scenefile::applyProperties(reading);
        // Only a warning: the item stays in the tree and its children are still read.
        if (auto* item = dynamic_cast<MenuItemImage*>(node);
            item != nullptr && item->getNormalImage() == nullptr) {
            problem(path, "a menu item without a normal picture shows nothing");
        }
        // Runs after the properties and before "children" is read, so entries in "children" cannot
        // make up for missing sub-items.
        if (auto* toggle = dynamic_cast<MenuItemToggle*>(node);
            toggle != nullptr && toggle->getSubItems().empty()) {
            refuse(path, "a toggle needs at least one sub-item", depth);
            return false;
        }
        const auto children = object.find("children");
        if (children != object.end()) {
            if (!children->is_array()) {
                problem(path, "property \"children\": expected an array of nodes");
            } else {
                for (std::size_t i = 0; i < children->size(); ++i) {
                    BuiltNode child;
                    // Uses the index in the file even when earlier siblings were refused: if child
                    // 0 is dropped, the next one is still reported as /children/1 although it is
                    // first in out.children.
                    const std::string childPointer = pointer + "/children/" + std::to_string(i);
                    if (build((*children)[i], childPointer, node->getContentSize(), depth + 1,
                              child)) {
                        // The child is attached once its own subtree is complete, with the z-order
                        // it holds after its properties were applied.
                        node->addChild(child.node, child.node->getLocalZOrder());
                        out.children.push_back(std::move(child));
                    }
                }
            }
        }
        return true;
    }

    void problem(const std::string& path, const std::string& text) const {
        logWarning("SceneFileReader: %s: %s: %s", file_.c_str(), path.c_str(), text.c_str());
    }

    // A node that is left out: a warning for a child, an error for the root (the file then
    // gives nothing), one line either way.
    void refuse(const std::string& path, const std::string& text, int depth) const {
        if (depth == 0) {
            logError("SceneFileReader: %s: %s: %s", file_.c_str(), path.c_str(), text.c_str());
        } else {
            problem(path, text);
        }
    }

  private:
    // A reference, so the caller's string must outlive this object.
    const std::string& file_;
    // Used without a null check; SceneFileReader::create refuses a null library.
    NodeLoaderLibrary* library_;
};

// Second pass. For members and callbacks the target object itself is asked first, and the reader's
// shared assigner or resolver only when the target does not take the name.
class Binding {
  public:
    Binding(const std::string& file, Node* root, Ref* owner, SceneFileMemberAssigner* assigner,
            SceneFileCallbackResolver* resolver, SceneFileNodeLoadedListener* listener)
        : file_(file),
          root_(root),
          owner_(owner),
          assigner_(assigner),
          resolver_(resolver),
          listener_(listener) {}

    // Members and callbacks in file order; a node hears it is loaded after its subtree.
    void bind(const BuiltNode& built) {
        // For a root A with children B and C the order is: bind A, bind B, B loaded, bind C, C
        // loaded, A loaded. When B hears it is loaded, C is already in the tree but its member and
        // callback are not bound yet.
        if (!built.bindings.member.empty()) {
            assign(built);
        }
        if (!built.bindings.callback.empty()) {
            resolve(built);
        }
        for (const BuiltNode& child : built.children) {
            bind(child);
        }
        // A node that is itself a listener replaces the shared one for that node; the two are
        // never both called.
        if (auto* own = dynamic_cast<SceneFileNodeLoadedListener*>(built.node)) {
            own->onNodeLoaded(built.node, built.loader);
        } else if (listener_ != nullptr) {
            listener_->onNodeLoaded(built.node, built.loader);
        }
    }

  private:
    // Null only for Target::Owner when the read was given no owner; binding runs only with a built
    // root.
    Ref* targetOf(Target target) const {
        return target == Target::Root ? static_cast<Ref*>(root_) : owner_;
    }

    void assign(const BuiltNode& built) {
        const Bindings& b = built.bindings;
        Ref* target = targetOf(b.memberTarget);
        if (target == nullptr) {
            problem(built, "member \"" + b.member + "\" is for the owner, and there is none");
            return;
        }
        // Not assigned by anybody is fine: a file may name nodes nobody keeps.
        auto* own = dynamic_cast<SceneFileMemberAssigner*>(target);
        // Returning true ends the search. False, or a target that is no assigner, passes the name
        // on to the shared assigner, whose answer is ignored.
        if (own != nullptr && own->onAssignMember(target, b.member.c_str(), built.node)) {
            return;
        }
        if (assigner_ != nullptr) {
            assigner_->onAssignMember(target, b.member.c_str(), built.node);
        }
    }

    // Buttons and menu items use different handler types, hence two parallel branches. A callback
    // meant for an absent owner asks nobody and is logged as unresolved.
    void resolve(const BuiltNode& built) {
        const Bindings& b = built.bindings;
        Ref* target = targetOf(b.callbackTarget);
        auto* own = target != nullptr ? dynamic_cast<SceneFileCallbackResolver*>(target) : nullptr;
        if (auto* button = dynamic_cast<Button*>(built.node)) {
            Button::Handler handler;
            if (own != nullptr) {
                handler = own->onResolveControlCallback(target, b.callback.c_str());
            }
            if (!handler && resolver_ != nullptr && target != nullptr) {
                handler = resolver_->onResolveControlCallback(target, b.callback.c_str());
            }
            if (!handler) {
                unresolved(built);
                return;
            }
            // The events come from the node's bindings, which start as TouchUpInside.
            button->addTargetWithActionForControlEvents(target, std::move(handler), b.events);
        } else if (auto* item = dynamic_cast<MenuItem*>(built.node)) {
            MenuItem::Callback callback;
            if (own != nullptr) {
                callback = own->onResolveMenuItemCallback(target, b.callback.c_str());
            }
            if (!callback && resolver_ != nullptr && target != nullptr) {
                callback = resolver_->onResolveMenuItemCallback(target, b.callback.c_str());
            }
            // Unlike the button branch this does not return: the empty callback is still handed to
            // setCallback.
            if (!callback) {
                unresolved(built);
            }
            item->setCallback(std::move(callback));
        }
    }

    void unresolved(const BuiltNode& built) const {
        problem(built,
                "no handler for callback \"" + built.bindings.callback + "\"; it does nothing");
    }

    void problem(const BuiltNode& built, const std::string& text) const {
        logWarning("SceneFileReader: %s: %s: %s", file_.c_str(), built.path.c_str(), text.c_str());
    }

    const std::string& file_;
    Node* root_;
    Ref* owner_;
    SceneFileMemberAssigner* assigner_;
    SceneFileCallbackResolver* resolver_;
    SceneFileNodeLoadedListener* listener_;
};

// Recursion is bounded, since build() admits no record deeper than kMaxDepth.
void collect(const BuiltNode& built, RefVector<Node>& nodes) {
    nodes.pushBack(built.node);
    for (const BuiltNode& child : built.children) {
        collect(child, nodes);
    }
}

}  // namespace

// The library is required; the other three may be null, and Binding checks each before using it.
SceneFileReader* SceneFileReader::create(NodeLoaderLibrary* library,
                                         SceneFileMemberAssigner* memberAssigner,
                                         SceneFileCallbackResolver* callbackResolver,
                                         SceneFileNodeLoadedListener* nodeLoadedListener) {
    return createAutoreleased<SceneFileReader>([&](SceneFileReader& reader) {
        if (library == nullptr) {
            logError("SceneFileReader: no loader library");
            return false;
        }
        reader.library_ = library;
        reader.memberAssigner_ = memberAssigner;
        reader.callbackResolver_ = callbackResolver;
        reader.nodeLoadedListener_ = nodeLoadedListener;
        return true;
    });
}

SceneFileReader::~SceneFileReader() = default;

Node* SceneFileReader::readNodeGraphFromFile(const std::string& fileName, Ref* owner) {
    const std::string file = withExtension(fileName);
    const auto data = FileUtils::getInstance()->getDataFromFile(file);
    if (!data) {
        logError("SceneFileReader: %s: /: the file cannot be read", file.c_str());
        return nullptr;
    }
    return readNodeGraphFromData(data->data(), data->size(), file, owner);
}

Node* SceneFileReader::readNodeGraphFromData(const void* data, std::size_t size,
                                             const std::string& fileName, Ref* owner) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    json document;
    try {
        // Null data becomes an empty range whatever the size says; the parser rejects empty input
        // with an exception, so it ends in the same logged failure as malformed text.
        document = json::parse(bytes, bytes + (bytes != nullptr ? size : 0));
    } catch (const json::exception& error) {
        logError("SceneFileReader: %s: /: not JSON: %s", fileName.c_str(), error.what());
        return nullptr;
    }
    BuiltNode root;
    Building building(fileName, library_);
    // Depth 0 makes a refusal log as an error, and the window size stands in for the parent's
    // content size.
    if (!building.build(document, "", Director::getInstance()->getWinSize(), 0, root)) {
        return nullptr;  // the reason is logged
    }
    // Hold every node while game code hears about them, whatever it does to the tree.
    RefVector<Node> held;
    // Must come before binding, as a callback may remove nodes whose records are still to be
    // visited. The references are dropped on return and none is passed to the caller.
    collect(root, held);
    Binding(fileName, root.node, owner, memberAssigner_, callbackResolver_, nodeLoadedListener_)
        .bind(root);
    return root.node;
}

// Binding and the loaded notifications are over before the scene exists, so game code called from
// them finds the root not yet in this scene. A failed read creates no scene.
Scene* SceneFileReader::createSceneWithNodeGraphFromFile(const std::string& fileName, Ref* owner) {
    Node* root = readNodeGraphFromFile(fileName, owner);
    if (root == nullptr) {
        return nullptr;
    }
    Scene* scene = Scene::create();
    if (scene != nullptr) {
        scene->addChild(root);
    }
    return scene;
}

}  // namespace engine
