/*
 * Ties PauseLayer to the engine's layer loader through the ClassLoader template.
 */
#pragma once

#include "engine/scenefile/NodeLoader.h"
#include "scenes/ClassLoader.h"
#include "scenes/PauseLayer.h"

class PauseLayerLoader : public ClassLoader<PauseLayerLoader, PauseLayer, engine::LayerLoader> {};
