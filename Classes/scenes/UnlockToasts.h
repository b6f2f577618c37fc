#pragma once

#include <vector>

class Achievement;
namespace engine {
class Node;
}

// One toast an unlocked achievement, one after another, over the screen `bottom` points above
// its lower edge: "Unlocked: Good mover" beside its medal. Achievements the service did not take
// (signed out) stay locked and get none.
void showUnlockToasts(engine::Node* screen, float bottom, const std::vector<Achievement*>& tried);
