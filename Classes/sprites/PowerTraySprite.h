#pragma once

#include "engine/ui/Sprite.h"

// A tray picture the game screen's scene file places; it has no behaviour of its own.
class PowerTraySprite : public engine::Sprite {
  public:
    static PowerTraySprite* create();

    bool init() override;
};
