#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/actions/Animation.h"
#include "engine/base/RefPtr.h"

namespace engine {

// Plays an animation once on its target through Node::setDisplayFrame; the last frame stays.
class Animate : public ActionInterval {
  public:
    // Null, with a log line, for a null animation.
    static Animate* create(Animation* animation);
    bool initWithAnimation(Animation* animation);
    ~Animate() override;

    Animate* clone() const override;
    // The frames backwards.
    Animate* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

    Animation* getAnimation() const { return animation_; }

  private:
    RefPtr<Animation> animation_;
    long shownIndex_ = -1;
};

}  // namespace engine
