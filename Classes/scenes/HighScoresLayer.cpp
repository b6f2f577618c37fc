/*
 * Opens the high score scene from its file and creates its autoreleased layer.
 */
#include "scenes/HighScoresLayer.h"

#include "scenes/SceneFileUtils.h"

engine::Scene* HighScoresLayer::scene() {
    return SceneFileUtils::sharedUtils()->openScene("HighScoresLayer");
}

HighScoresLayer* HighScoresLayer::create() {
    return engine::createAutoreleased<HighScoresLayer>();
}
