#pragma once

#include <functional>

#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"
#include "engine/scenefile/SceneFileMemberAssigner.h"
#include "engine/scenefile/SceneFileNodeLoadedListener.h"
#include "engine/ui/Sprite.h"

namespace engine {
class FiniteTimeAction;
class Scene;
}  // namespace engine

// The common base of the game's screens: the layout members every scene file gives, the stretch
// of the background and the scale of the content when the file is loaded, the slides with which a
// screen enters and leaves (0.3 s), and the navigation moves the screens share.
class BaseLayer : public engine::Layer,
                  public engine::SceneFileNodeLoadedListener,
                  public engine::SceneFileMemberAssigner {
  public:
    bool init() override;

    // "nodeContent", "spriteBackground" (a sprite), "nodeTop", "nodeBottom", "nodeCenter", for
    // the screen itself as target.
    bool onAssignMember(engine::Ref* target, const char* memberName, engine::Node* node) override;
    // Stretches the background to the window's height and scales the content's children by
    // 320 / 384; screens that add their own step run this one first.
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

    // Plays the slide-in sound.
    void onEnter() override;
    // Slides in: from the right the first time, from the left when the screen above has gone.
    void onEnterTransitionDidFinish() override;

    // The top bar drops in and the centre panel comes in from the right (forward) or the left;
    // the callback, which may be null, runs 0.3 s after the call.
    virtual void doEnterAnim(bool forward, engine::FiniteTimeAction* callback);
    // The top bar rises out and the centre panel leaves to the left (forward) or the right.
    virtual void doExitAnim(bool forward, engine::FiniteTimeAction* callback);
    virtual void playPressEffect();

    // Navigation the screens share. Each plays the press effect (unless told not to) and slides
    // this screen out; the scene changes when the slide ends. While a slide out runs, further
    // navigation is ignored, so the first press wins; those return false. A target that cannot be
    // built leaves the screen where it is (false).
    bool goForward(const std::function<engine::Scene*()>& makeScene, bool pressEffect = true);
    bool goBack(bool pressEffect = true);
    bool goBackToMenu();
    bool replaceWith(const std::function<engine::Scene*()>& makeScene);
    bool isLeaving() const { return leaving; }
    // From a dialog over the game screen: the restart (a new game there), then back to it. The
    // press is heard before the new game's music starts; once this screen is leaving, a late
    // press must not throw another game away, so it does nothing.
    void restartBehind(const std::function<void()>& restart);

    engine::Node* getNodeContent() const { return nodeContent; }
    engine::Sprite* getSpriteBackground() const { return spriteBackground; }
    engine::Node* getNodeTop() const { return nodeTop; }
    engine::Node* getNodeBottom() const { return nodeBottom; }
    engine::Node* getNodeCenter() const { return nodeCenter; }
    bool isFirstEnter() const { return firstEnter; }
    // Where a toast stands on: the top of the bottom bar, or the banner's strip without one.
    float toastBottom() const;

  protected:
    // A toast posted for the screen the player comes back to (ToastSprite::post), shown over the
    // bottom bar; the finished-entering steps call it.
    void showPostedToast();

    engine::RefPtr<engine::Node> nodeContent;
    engine::RefPtr<engine::Sprite> spriteBackground;
    engine::RefPtr<engine::Node> nodeTop;
    engine::RefPtr<engine::Node> nodeBottom;
    engine::RefPtr<engine::Node> nodeCenter;
    bool firstEnter = false;

  private:
    enum class Change { Push, Replace };
    bool leaveFor(engine::Scene* scene, Change change);
    bool leaveBack(bool toRoot, bool pressEffect);
    void runAfterSlide(engine::FiniteTimeAction* callback);

    bool leaving = false;
};
