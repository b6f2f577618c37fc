#pragma once

#include <functional>

#include "engine/base/Geometry.h"
#include "engine/events/KeyCode.h"
#include "engine/scene/Node.h"
#include "engine/ui/FocusTarget.h"
#include "model/Cell.h"

namespace engine {
class Touch;
}

// What the cursor needs of the board it moves over. The board hands it over when it makes its
// cursor, so the cursor never has to know the board's class.
struct CursorBoard {
    // The board node, which holds the cursor as its child, and its picture, which the cells are
    // laid out on.
    engine::Node* board = nullptr;
    engine::Node* picture = nullptr;
    engine::Size square;
    // A cell's centre in the picture's coordinates.
    std::function<engine::Point(const Cell&)> cellCentre;
    // A touch handed to the board's own touch path.
    std::function<bool(engine::Touch*)> touch;
    // Shows the hint's move; false when there is none to show.
    std::function<bool()> showHint;
    // Whether the player plays the board now (not while a replay is watched); always when unset.
    std::function<bool()> played;
};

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
    static KeyboardCursorSprite* create(const CursorBoard& board);

    bool initWithBoard(const CursorBoard& board);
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

    CursorBoard board;
    Cell cell{4, 4};
    bool listening = false;
};
