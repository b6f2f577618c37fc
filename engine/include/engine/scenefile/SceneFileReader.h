#pragma once

#include <cstddef>
#include <string>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/scenefile/NodeLoaderLibrary.h"

namespace engine {

class Node;
class Scene;
class SceneFileCallbackResolver;
class SceneFileMemberAssigner;
class SceneFileNodeLoadedListener;

// Reads our JSON scene files (format: engine/src/scenefile/FORMAT.md) into node trees.
//
// The tree is built first; members and callbacks are bound afterwards, node by node in file
// order, and each node hears that it is loaded after its subtree. So a file that cannot be read
// binds nothing, and no member ever points at a node that failed half-way.
//
// Problems are logged one line each, naming the file, the node's path in the file and the
// problem. A file that cannot be read or parsed, or whose root cannot be built, gives null;
// anything smaller (an unknown class or property, a value of the wrong type, a missing image or
// font) drops just that node or property and the rest is read.
class SceneFileReader : public Ref {
  public:
    // The library is retained; the outside assigner, resolver and listener are not and may be
    // null. Pending release.
    static SceneFileReader* create(NodeLoaderLibrary* library,
                                   SceneFileMemberAssigner* memberAssigner = nullptr,
                                   SceneFileCallbackResolver* callbackResolver = nullptr,
                                   SceneFileNodeLoadedListener* nodeLoadedListener = nullptr);

    ~SceneFileReader() override;

    // The root node of the file (found through the search paths; ".json" is added to a name
    // without an extension), pending release; null when it cannot be read. Members and callbacks
    // that target the owner go to it.
    Node* readNodeGraphFromFile(const std::string& fileName, Ref* owner = nullptr);
    // The same from bytes in memory; `fileName` only names them in the log.
    Node* readNodeGraphFromData(const void* data, std::size_t size, const std::string& fileName,
                                Ref* owner = nullptr);
    // A new scene (pending release) whose child after the default camera is the file's root
    // node; null when the file cannot be read.
    Scene* createSceneWithNodeGraphFromFile(const std::string& fileName, Ref* owner = nullptr);

    NodeLoaderLibrary* getLoaderLibrary() const { return library_; }

  private:
    RefPtr<NodeLoaderLibrary> library_;
    SceneFileMemberAssigner* memberAssigner_ = nullptr;
    SceneFileCallbackResolver* callbackResolver_ = nullptr;
    SceneFileNodeLoadedListener* nodeLoadedListener_ = nullptr;
};

}  // namespace engine
