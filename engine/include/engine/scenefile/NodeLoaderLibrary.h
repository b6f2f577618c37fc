#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/RefVector.h"

namespace engine {

class NodeLoader;

// The loaders of a scene-file reader by class name. A new library knows the engine's own kinds
// under their names ("Node", "Layer", "Sprite", ...); the game adds its classes.
class NodeLoaderLibrary : public Ref {
  public:
    // The library the game registers its loaders in; made on first use.
    static NodeLoaderLibrary* getInstance();
    // Drops the shared library (tests), so the next getInstance starts with the engine's kinds.
    static void destroyInstance();

    // A library with the engine's kinds, pending release.
    static NodeLoaderLibrary* create();

    // A name registered again takes the new loader; a null loader is refused.
    void registerNodeLoader(const std::string& className, NodeLoader* loader);
    void unregisterNodeLoader(const std::string& className);
    // Null for a name nobody registered.
    NodeLoader* getNodeLoader(const std::string& className) const;
    // Every registered name in the order of first registration.
    const std::vector<std::string>& getClassNames() const { return names_; }

  private:
    std::vector<std::string> names_;
    RefVector<NodeLoader> loaders_;  // parallel to names_
};

}  // namespace engine
