#pragma once

#include <functional>
#include <vector>

#include "scenes/ModePagesLayer.h"
#include "scenes/ServicePages.h"

namespace engine {
class Scene;
}

// The achievements, a mode's five to a page: each with its medal, its name, what unlocks it and
// how far the player has come ("7 / 10 games"). An unlocked one wears its medal in a laurel and
// a check mark; a locked one a grey medal under a padlock, so the two differ without colour.
class AchievementsLayer : public ModePagesLayer {
  public:
    static constexpr float kRowStep = 54.0f;

    // The "AchievementsLayer" scene file's scene showing the achievements from the page of
    // `first` on; `onClosed` runs when the player leaves it. Null when the file cannot be read.
    static engine::Scene* scene(std::vector<AchievementEntry> achievements, GameMode first,
                                std::function<void()> onClosed);
    static engine::Scene* scene();
    static AchievementsLayer* create();

    void setAchievements(std::vector<AchievementEntry> all) { achievements = std::move(all); }

  protected:
    bool buildRows(engine::Node* rows, GameMode mode) override;

  private:
    std::vector<AchievementEntry> achievements;
};
