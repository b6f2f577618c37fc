/*
 * Lets the scene file reader create SplashLayer nodes as layers.
 */
#pragma once

#include "engine/scenefile/NodeLoader.h"
#include "scenes/ClassLoader.h"
#include "scenes/SplashLayer.h"

class SplashLayerLoader : public ClassLoader<SplashLayerLoader, SplashLayer, engine::LayerLoader> {
};
