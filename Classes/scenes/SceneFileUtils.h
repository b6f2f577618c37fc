#pragma once

namespace engine {
class Node;
class Scene;
}  // namespace engine

// The game's side of the scene files: registers a loader for each game class the files name,
// and opens a file as a ready scene. The screen inside a scene is its child at index 1 (index 0
// is the default camera).
class SceneFileUtils {
  public:
    // Made on first use, which registers the loaders; kept for the rest of the process.
    static SceneFileUtils* sharedUtils();

    // Registers the loader of every game class the files name. It lives in SceneFileLoaders.cpp,
    // the one file that knows every screen.
    void registerLoaders();

    // The scene of the file (e.g. "MenuLayer" reads "MenuLayer.json"), pending release; null
    // when the file cannot be read.
    engine::Scene* openScene(const char* name);
    // The file's root node without a scene around it, pending release; null likewise.
    engine::Node* openNode(const char* name);
};
