#pragma once

#include <nlohmann/json.hpp>

#include <string>

#include "engine/base/Geometry.h"
#include "engine/scenefile/NodeLoader.h"
#include "engine/ui/Button.h"

namespace engine {

class Node;

namespace scenefile {

enum class Target { Root, Owner };

// What the reader binds for one node once the whole tree stands.
struct Bindings {
    std::string member;
    Target memberTarget = Target::Root;
    std::string callback;
    Target callbackTarget = Target::Root;
    ControlEvent events = ControlEvent::TouchUpInside;
};

// One node being read: where it is in the file, what it is, and where problems go.
struct NodeReading {
    const std::string& file;
    const std::string& path;
    const nlohmann::json& object;
    Node* node;
    NodeKind kind;
    // The parent's content size (the window's for the root), which percentages refer to.
    Size parentSize;
    Bindings& bindings;

    // One log line naming the file, the node and the problem.
    void problem(const std::string& text) const;
};

// Whether the node is of the kind's engine class.
bool isOfKind(Node* node, NodeKind kind);

// Applies every property of the node's object in a fixed order (so a size is there before the
// positions that measure against it), logging unknown properties and values of the wrong type.
// "class" and "children" are the reader's.
void applyProperties(NodeReading& reading);

}  // namespace scenefile
}  // namespace engine
