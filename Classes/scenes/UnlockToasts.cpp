/*
 * Turns the achievements a game has tried into a row of toasts, skipping null and locked ones.
 * Each toast starts when the one before it has had its time.
 */
#include "scenes/UnlockToasts.h"

#include <string>

#include "achievements/Achievement.h"
#include "achievements/AchievementLook.h"
#include "engine/base/Log.h"
#include "engine/text/Translator.h"
#include "sprites/ToastSprite.h"

void showUnlockToasts(engine::Node* screen, float bottom, const std::vector<Achievement*>& tried) {
    float delay = 0.0f;
    for (const Achievement* achievement : tried) {
        if (achievement == nullptr || !achievement->isUnlocked()) {
            continue;
        }
        const std::string medal = achievement_look::medalImage(
            achievement_look::modeOf(*achievement), achievement_look::tierOf(*achievement), true);
        if (ToastSprite::show(
                screen,
                engine::formatString(
                    engine::translate("Unlocked: %s").c_str(),
                    engine::translate(achievement_look::titleOf(achievement->getName())).c_str()),
                medal.c_str(), bottom, delay) != nullptr) {
            // Only a toast that was made takes up time: if the second of three fails, the third
            // starts after one kSeconds, not two.
            delay += ToastSprite::kSeconds;
        }
    }
}
