/*
 * Supplies the scene-file loader for GameLayer through ClassLoader, based on engine::LayerLoader.
 */
#pragma once

#include "engine/scenefile/NodeLoader.h"
#include "scenes/ClassLoader.h"
#include "scenes/GameLayer.h"

class GameLayerLoader : public ClassLoader<GameLayerLoader, GameLayer, engine::LayerLoader> {};
