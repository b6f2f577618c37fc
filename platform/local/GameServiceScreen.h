#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Layer.h"

namespace engine {
class Scene;
}

namespace local {

// The local game service's own screen: a title and a list (achievements with their unlocked
// marks, ranked scores), drawn with the engine over whatever the game shows. The back key or a
// click closes it; then onClosed runs, as a service reports a dismissed dialog.
class GameServiceScreen : public engine::Layer {
  public:
    struct Line {
        std::string text;
        // Drawn bright (an unlocked achievement, a board's name) or dim.
        bool bright = true;
        bool heading = false;
    };

    static engine::Scene* createScene(const std::string& title, const std::vector<Line>& lines,
                                      std::function<void()> onClosed);
    // Whether one of these screens is on the director's stack now.
    static bool isShowing();

    bool init() override;

    // Pops the screen and reports the dismissal once.
    void close();

  private:
    void build(const std::string& title, const std::vector<Line>& lines);

    std::function<void()> onClosed_;
    bool closed_ = false;
};

}  // namespace local
