#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/RefVector.h"
#include "engine/media/SpriteFrame.h"

namespace engine {

// Frames shown one after the other, each for the same delay; Animate plays it.
class Animation : public Ref {
  public:
    static Animation* create();
    // Null frames are skipped with a log line.
    static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames,
                                             float delayPerUnit, unsigned loops = 1);
    bool init() { return true; }

    void addSpriteFrame(SpriteFrame* frame);
    // A frame of the whole image file, loaded as its own texture; false when it cannot be read.
    bool addSpriteFrameWithFile(const std::string& filename);

    const RefVector<SpriteFrame>& getFrames() const { return frames_; }
    float getDelayPerUnit() const { return delayPerUnit_; }
    void setDelayPerUnit(float delay) { delayPerUnit_ = delay > 0.0f ? delay : 0.0f; }
    unsigned getLoops() const { return loops_; }
    void setLoops(unsigned loops) { loops_ = loops; }
    // Frames x delay x loops.
    float getDuration() const;

  private:
    RefVector<SpriteFrame> frames_;
    float delayPerUnit_ = 0.0f;
    unsigned loops_ = 1;
};

}  // namespace engine
