/*
 * Pairs a name, the key Achieve finds it by, with a value that rules read afresh at each check, so
 * setValue needs no notification.
 */
#pragma once

#include <string>

#include "engine/base/Ref.h"

// A named progress counter the achievement rules compare against.
class Property : public engine::Ref {
  public:
    static Property* create(const std::string& name, int value);

    Property() = default;
    ~Property() override = default;

    virtual bool init();
    virtual const std::string& getName() const { return name; }
    virtual void setName(const std::string& newName) { name = newName; }
    virtual int getValue() const { return value; }
    virtual void setValue(int newValue) { value = newValue; }

  private:
    std::string name;
    int value = 0;
};
