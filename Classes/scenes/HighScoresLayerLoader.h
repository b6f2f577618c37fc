/*
 * Supplies the scene-file loader for HighScoresLayer through ClassLoader, based on
 * engine::LayerLoader.
 */
#pragma once

#include "engine/scenefile/NodeLoader.h"
#include "scenes/ClassLoader.h"
#include "scenes/HighScoresLayer.h"

class HighScoresLayerLoader
    : public ClassLoader<HighScoresLayerLoader, HighScoresLayer, engine::LayerLoader> {};
