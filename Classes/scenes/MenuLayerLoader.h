/*
 * Ties MenuLayer to the engine's layer loader through the ClassLoader template.
 */
#pragma once

#include "engine/scenefile/NodeLoader.h"
#include "scenes/ClassLoader.h"
#include "scenes/MenuLayer.h"

class MenuLayerLoader : public ClassLoader<MenuLayerLoader, MenuLayer, engine::LayerLoader> {};
