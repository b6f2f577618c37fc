#pragma once

#include "engine/NodeLoader.h"
#include "scenes/AchievementsLayer.h"
#include "scenes/ClassLoader.h"

class AchievementsLayerLoader
    : public ClassLoader<AchievementsLayerLoader, AchievementsLayer, engine::LayerLoader> {};
