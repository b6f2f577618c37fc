/*
 * Lets the scene file reader create SettingsLayer nodes, with LayerLoader handling their
 * properties.
 */
#pragma once

#include "engine/scenefile/NodeLoader.h"
#include "scenes/ClassLoader.h"
#include "scenes/SettingsLayer.h"

class SettingsLayerLoader
    : public ClassLoader<SettingsLayerLoader, SettingsLayer, engine::LayerLoader> {};
