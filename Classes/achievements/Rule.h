#pragma once

#include "achievements/Property.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

// One comparison of a property's current value with a threshold.
class Rule : public engine::Ref {
  public:
    enum ActiveType : int {
        Greater = 0,
        GreaterOrEqual = 1,
        Equal = 2,
        Less = 3,
        LessOrEqual = 4,
    };

    static Rule* create(Property* property, ActiveType activeType, int activationValue);

    Rule() = default;
    ~Rule() override;

    virtual bool init();
    virtual ActiveType getActiveType() const { return activeType; }
    virtual void setActiveType(ActiveType value) { activeType = value; }
    virtual Property* getProperty() const { return property; }
    // Retains the new property before releasing the old one.
    virtual void setProperty(Property* value);
    virtual int getActivationValue() const { return activationValue; }
    virtual void setActivationValue(int value) { activationValue = value; }

    // Whether the property's value passes the comparison now. A rule without a property, or
    // with a comparison outside the five above, never holds.
    bool isActive() const;

  private:
    ActiveType activeType = Equal;
    engine::RefPtr<Property> property;
    int activationValue = 0;
};
