#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/base/RefVector.h"

class Rule;

// One of the game's achievements: unlocked when all its rules hold and the game service took
// it. The name is the identifier sent to the service.
class Achievement : public engine::Ref {
  public:
    static Achievement* create(int index, const std::string& name,
                               const engine::RefVector<Rule>& rules);

    Achievement() = default;
    ~Achievement() override = default;

    virtual bool init();
    virtual int getindex() const { return index; }
    virtual void setindex(int value) { index = value; }
    virtual const std::string& getName() const { return name; }
    virtual void setName(const std::string& newName) { name = newName; }
    virtual const engine::RefVector<Rule>& getRules() const { return rules; }

    // Whether every rule holds now; no rules at all counts as holding.
    bool areRulesActive() const;

    bool isUnlocked() const { return unlocked; }
    // Unlocking needs the player signed in: then the achievement is sent to the game service
    // at 100 percent. Signed out (or asked to lock) it stays locked, so a later check offers
    // it again.
    void setUnlocked(bool flag);

  private:
    int index = 0;
    std::string name;
    engine::RefVector<Rule> rules;
    bool unlocked = false;
};
