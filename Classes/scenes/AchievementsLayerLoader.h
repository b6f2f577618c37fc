/*
 * Connects AchievementsLayer to the scene file reader as a layer's loader.
 */
#pragma once

#include "engine/scenefile/NodeLoader.h"
#include "scenes/AchievementsLayer.h"
#include "scenes/ClassLoader.h"

class AchievementsLayerLoader
    : public ClassLoader<AchievementsLayerLoader, AchievementsLayer, engine::LayerLoader> {};
