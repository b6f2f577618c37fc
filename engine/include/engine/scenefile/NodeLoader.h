#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Node;

// The engine node kinds a scene file can build. A custom class is read as its kind: it takes
// the kind's properties, and its node must derive from the kind's engine class.
enum class NodeKind {
    Node,
    Layer,
    Sprite,
    Label,
    BitmapFontLabel,
    Scale9Sprite,
    Menu,
    MenuItemImage,
    MenuItemToggle,
    Button,
};

// Makes the node of one class name for the scene-file reader. The engine registers one per kind
// under the kind's own name; a game class derives from the loader of its kind and returns its own
// node from createNode.
class NodeLoader : public Ref {
  public:
    // A loader of the kind's plain engine node, pending release.
    static NodeLoader* create(NodeKind kind);

    explicit NodeLoader(NodeKind kind) : kind_(kind) {}

    NodeKind getKind() const { return kind_; }

    // A new node (pending release), or null when it cannot be made.
    virtual Node* createNode();

  private:
    NodeKind kind_;
};

// The bases of the game's own screen and sprite loaders.
class LayerLoader : public NodeLoader {
  public:
    LayerLoader() : NodeLoader(NodeKind::Layer) {}
};

class SpriteLoader : public NodeLoader {
  public:
    SpriteLoader() : NodeLoader(NodeKind::Sprite) {}
};

// The class name of a kind as the scene files write it ("Sprite", "MenuItemImage", ...).
const char* nodeKindName(NodeKind kind);

}  // namespace engine
