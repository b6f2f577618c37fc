#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "model/Replay.h"
#include "scenes/GameLayer.h"

class ReplayPlayer;

namespace engine {
class Node;
class Scene;
}  // namespace engine

// A recorded game played back on the game screen itself: the same scene file, board view, turn
// states and animations, fed by a ReplayPlayer instead of the player. The pause button pauses
// the playback, the button beside the announced balls picks 1x, 2x or 4x, the back button (and
// the back key) leaves. Touches and keys on the board do nothing; nothing is saved, booked or
// counted, and the player's own game in progress is left as it was.
class WatchLayer : public GameLayer {
  public:
    // Opens the replay over `from`: refused, with a toast on `from` and a log line, when it is
    // missing, damaged or does not play back to its recorded end. False then.
    static bool watch(BaseLayer* from, const std::optional<Replay>& replay);
    // The same for a replay file.
    static bool watchFile(BaseLayer* from, const std::string& path);

    // The "GameLayer" scene file with this screen in the game screen's place; the screen is the
    // scene's child at index 1.
    static engine::Scene* scene();
    static WatchLayer* create();

    ~WatchLayer() override;

    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;
    void onEnter() override;
    void onExit() override;
    engine::Button::Handler onResolveControlCallback(engine::Ref* target,
                                                     const char* name) override;

    // The game of the replay goes on the board, and the playback starts once the screen is in.
    void setReplay(Replay replay);
    ReplayPlayer* getPlayer() const { return player; }

    void togglePause();
    void nextSpeed();
    // Back where the player came from.
    void close();

    // The back key leaves; there is no pause dialog over a recording.
    void showPauseDialog() override;
    // The rules ended the recorded game: the end of the replay.
    void showResultScreen() override;
    void restartGame() override {}
    // A recorded game is never the game in progress.
    bool keepGameInProgress() override { return false; }

    engine::Button* getButtonPause() const { return getButtonMenu(); }
    engine::Button* getButtonSpeed() const { return buttonSpeed; }
    engine::Button* getButtonClose() const { return buttonClose; }
    // "Paused" or "End of the replay" over the board; hidden while it plays.
    engine::Label* getLabelStatus() const { return labelStatus; }

  private:
    void buildControls();
    // The whole scheduler runs at the chosen speed while the replay plays, at 1 otherwise.
    void applySpeed();
    void showStatus();
    void replayEnded();

    engine::RefPtr<ReplayPlayer> player;
    engine::RefPtr<engine::Button> buttonSpeed;
    engine::RefPtr<engine::Button> buttonClose;
    engine::RefPtr<engine::Node> nodeStatus;
    engine::RefPtr<engine::Label> labelStatus;
    // What the player's own game and the program were at before watching, put back on leaving.
    uint64_t randomBefore = 0;
    bool randomTaken = false;
    int musicBefore = -1;
};
