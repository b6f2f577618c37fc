/*
 * Applies the ClassLoader template to SettingsLayer, over the engine's layer loader, and adds
 * nothing.
 */
#pragma once

#include "engine/NodeLoader.h"
#include "scenes/ClassLoader.h"
#include "scenes/SettingsLayer.h"

class SettingsLayerLoader
    : public ClassLoader<SettingsLayerLoader, SettingsLayer, engine::LayerLoader> {};
