/*
 * Registers GameLayer with the scene file reader on the plain layer loader.
 */
#pragma once

#include "engine/NodeLoader.h"
#include "scenes/ClassLoader.h"
#include "scenes/GameLayer.h"

class GameLayerLoader : public ClassLoader<GameLayerLoader, GameLayer, engine::LayerLoader> {};
