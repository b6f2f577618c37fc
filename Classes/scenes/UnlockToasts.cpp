#include "scenes/UnlockToasts.h"

#include "achievements/Achievement.h"
#include "achievements/AchievementLook.h"
#include "sprites/ToastSprite.h"

void showUnlockToasts(engine::Node* screen, const std::vector<Achievement*>& tried) {
    float delay = 0.0f;
    for (const Achievement* achievement : tried) {
        if (achievement == nullptr || !achievement->isUnlocked()) {
            continue;
        }
        ToastSprite* toast = ToastSprite::create(
            "Unlocked: " + achievement_look::titleOf(achievement->getName()),
            achievement_look::medalImage(achievement_look::modeOf(*achievement),
                                         achievement_look::tierOf(*achievement), true));
        if (toast != nullptr) {
            toast->present(screen, delay);
            delay += ToastSprite::kSeconds;
        }
    }
}
