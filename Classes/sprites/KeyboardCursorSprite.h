#pragma once

#include "engine/FocusTarget.h"
#include "engine/KeyCode.h"
#include "engine/Node.h"
#include "model/Cell.h"

class BoardSprite;

// Keyboard play on the board, for players without a mouse: the arrow keys move a frame over
// the cells and Enter or Space taps the cell under it. The tap goes through the board's own
// touch path, so the turn states cannot tell it from a finger. The frame is hidden until the
// first key press; it starts on the centre cell, and hides again when the mouse moves. On a
// screen with a focus ring the cursor is the board's focus stop: an arrow past the board's edge
// takes the focus on to the buttons beside it.
class KeyboardCursorSprite : public engine::Node, public engine::FocusTarget {
  public:
    static constexpr int kZOrder = 10;

    // The board holds the cursor as its child; the cursor does not keep the board alive.
    static KeyboardCursorSprite* create(BoardSprite* board);

    bool initWithBoard(BoardSprite* board);
    void onEnter() override;

    // True when the key is one of the cursor's (it shows the cursor, moves it or taps).
    bool handleKey(engine::KeyCode key);
    const Cell& getCell() const { return cell; }
    // Shows the cursor on the cell (the hint's target: Enter then plays the hinted move).
    void pointAt(const Cell& target);

    // The board as a focus stop: the area it takes is the board picture's.
    bool canTakeFocus() const override;
    void showFocus(bool shown) override;
    bool focusKey(engine::KeyCode key) override;

  private:
    void place();
    void tap();

    BoardSprite* board = nullptr;
    Cell cell{4, 4};
    bool listening = false;
};
