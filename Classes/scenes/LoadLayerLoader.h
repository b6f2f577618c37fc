/*
 * Ties LoadLayer to a scene file loader based on engine::LayerLoader.
 */
#pragma once

#include "engine/scenefile/NodeLoader.h"
#include "scenes/ClassLoader.h"
#include "scenes/LoadLayer.h"

class LoadLayerLoader : public ClassLoader<LoadLayerLoader, LoadLayer, engine::LayerLoader> {};
