#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/RefVector.h"

class Achievement;
class Property;
class Rule;

// The achievement rule engine: eight progress properties loaded from the stored counters and
// twenty achievements, kept and checked in the order they are defined. State lives in memory
// only; the stored counters and the game service are the persistent truth.
class Achieve : public engine::Ref {
  public:
    static Achieve* getInstance();
    // Destroys the engine so the next getInstance builds the tables again from the store. The
    // game never calls it; tests do.
    static void resetInstance();

    Achieve() = default;
    ~Achieve() override = default;

    virtual bool init();

    // Replaces a property of the same name in its place.
    void defineProperty(const std::string& name, int value);
    // Replaces an achievement of the same name in its place.
    void defineAchivement(int index, const std::string& name, const engine::RefVector<Rule>& rules);

    Property* getProperty(const std::string& name) const;
    Achievement* getAchievement(const std::string& name) const;
    // Callers use the eight defined names. Any other name reads as 0 and a write to it is
    // dropped; both write a log line, so a misspelt name shows up instead of creating a
    // counter no rule looks at.
    int getPropertyValue(const std::string& name) const;
    void setPropertyValue(const std::string& name, int value);

    const engine::RefVector<Property>& getProperties() const { return properties; }
    const engine::RefVector<Achievement>& getAchievements() const { return achievements; }

    // Tries every locked achievement whose rules all hold, in definition order, and returns
    // them, whether or not the game service took them (signed out they stay locked).
    std::vector<Achievement*> checkAchievements();
    // Every achievement locked, every property 0; the stored counters are not touched.
    void reset();

  private:
    engine::RefVector<Property> properties;
    engine::RefVector<Achievement> achievements;
};
