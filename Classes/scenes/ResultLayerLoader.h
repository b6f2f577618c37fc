/*
 * Gives ResultLayer the loader() that SceneFileUtils registers under the name "ResultLayer".
 */
#pragma once

#include "engine/NodeLoader.h"
#include "scenes/ClassLoader.h"
#include "scenes/ResultLayer.h"

class ResultLayerLoader : public ClassLoader<ResultLayerLoader, ResultLayer, engine::LayerLoader> {
};
