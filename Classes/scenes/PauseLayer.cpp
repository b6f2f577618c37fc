#include "scenes/PauseLayer.h"

#include "engine/Scene.h"

engine::Scene* PauseLayer::scene() {
    engine::Scene* made = engine::Scene::create();
    PauseLayer* layer = create();
    if (made == nullptr || layer == nullptr) {
        return nullptr;
    }
    made->addChild(layer);
    return made;
}

PauseLayer* PauseLayer::create() {
    return engine::createAutoreleased<PauseLayer>();
}
