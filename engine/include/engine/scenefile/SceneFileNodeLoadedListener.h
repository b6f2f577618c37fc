#pragma once

namespace engine {

class Node;
class NodeLoader;

// Hears that a node of a scene file is complete: its properties, its whole subtree and every
// member and callback binding inside it are done.
class SceneFileNodeLoadedListener {
  public:
    virtual ~SceneFileNodeLoadedListener() = default;
    virtual void onNodeLoaded(Node* node, NodeLoader* loader) = 0;
};

}  // namespace engine
