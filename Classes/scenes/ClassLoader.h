#pragma once

#include <new>

#include "engine/scene/Node.h"
#include "engine/scenefile/NodeLoader.h"

// The scene-file loader of one game class T, read as the kind of Base (engine::LayerLoader or
// engine::SpriteLoader): it makes T's nodes through T::create(). Self is the loader class itself:
//   class SplashLayerLoader : public ClassLoader<SplashLayerLoader, SplashLayer,
//   engine::LayerLoader> {};
template <class Self, class T, class Base>
class ClassLoader : public Base {
  public:
    // Pending release.
    static Self* loader() {
        Self* made = new (std::nothrow) Self();
        if (made != nullptr) {
            made->autorelease();
        }
        return made;
    }

    engine::Node* createNode() override { return T::create(); }
};
