#pragma once

class GameScreen;

// The result screen as the game screen sees it when its game has ended: opened from its scene
// file and handed the game screen and the final score. Through this the game screen need not
// include the result screen, which opens the watch screen, itself a game screen.
class ResultScreen {
  public:
    // The scene file the screen is made from; the screen is the scene's child at index 1.
    static constexpr const char* kSceneFile = "ResultLayer";

    virtual ~ResultScreen() = default;

    virtual void setGameLayer(GameScreen* layer) = 0;
    virtual void setScore(int value) = 0;
};
