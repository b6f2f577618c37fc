#include "scenes/MenuLayer.h"

#include "engine/Scene.h"

engine::Scene* MenuLayer::scene() {
    engine::Scene* scene = engine::Scene::create();
    MenuLayer* layer = create();
    if (scene == nullptr || layer == nullptr) {
        return nullptr;
    }
    scene->addChild(layer);
    return scene;
}

MenuLayer* MenuLayer::create() {
    return engine::createAutoreleased<MenuLayer>();
}
