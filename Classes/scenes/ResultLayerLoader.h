/*
 * Makes ResultLayer creatable by scene files, on top of the layer loader.
 */
#pragma once

#include "engine/scenefile/NodeLoader.h"
#include "scenes/ClassLoader.h"
#include "scenes/ResultLayer.h"

class ResultLayerLoader : public ClassLoader<ResultLayerLoader, ResultLayer, engine::LayerLoader> {
};
