/*
 * Ties NameLayer to the engine's layer loader through the ClassLoader template.
 */
#pragma once

#include "engine/scenefile/NodeLoader.h"
#include "scenes/ClassLoader.h"
#include "scenes/NameLayer.h"

class NameLayerLoader : public ClassLoader<NameLayerLoader, NameLayer, engine::LayerLoader> {};
