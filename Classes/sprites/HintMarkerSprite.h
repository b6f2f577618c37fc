#pragma once

#include "engine/scene/Node.h"
#include "model/Cell.h"

// Where the hinted ball should go: four corner brackets inside the target cell, amber on a dark
// edge, so the cell reads as the goal in grey too (the hinted ball itself hops as a selected
// ball does). It stays until the position or the selection changes.
class HintMarkerSprite : public engine::Node {
  public:
    static constexpr const char* kName = "hintMarker";
    // Over the balls and the announced ones, under the keyboard cursor.
    static constexpr int kZOrder = 3;

    // Puts the marker on the board's picture of cells (`cells`, squares of `square` points) at
    // the target's centre `at`, replacing one shown before.
    static HintMarkerSprite* show(engine::Node* cells, const engine::Size& square,
                                  const engine::Point& at, const Cell& target);
    // The marker now on the picture of cells, or null.
    static HintMarkerSprite* shownOn(const engine::Node* cells);
    static void hide(engine::Node* cells);

    static HintMarkerSprite* create(const engine::Size& cell);
    bool initWithCell(const engine::Size& cell);

    const Cell& getCell() const { return cell; }

  private:
    Cell cell;
};
