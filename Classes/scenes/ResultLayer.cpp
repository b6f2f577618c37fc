#include "scenes/ResultLayer.h"

#include "engine/Scene.h"

engine::Scene* ResultLayer::scene() {
    engine::Scene* made = engine::Scene::create();
    ResultLayer* layer = create();
    if (made == nullptr || layer == nullptr) {
        return nullptr;
    }
    made->addChild(layer);
    return made;
}

ResultLayer* ResultLayer::create() {
    return engine::createAutoreleased<ResultLayer>();
}
