#pragma once

namespace engine {

class Node;
class Ref;

// Takes the nodes a scene file binds to named members. The reader offers each bound node to its
// target (the file's root node or the reader's owner) when that target implements this, and then
// to the reader's own assigner, until one takes it.
class SceneFileMemberAssigner {
  public:
    virtual ~SceneFileMemberAssigner() = default;
    // True when the name is one of the target's members (even if the node was refused for being
    // of another kind); false lets the next assigner try.
    virtual bool onAssignMember(Ref* target, const char* memberName, Node* node) = 0;
};

}  // namespace engine
