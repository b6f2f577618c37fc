/*
 * Compares a property's current value with a fixed threshold. Nothing is cached, so isActive
 * follows the property as it changes.
 */
#include "achievements/Rule.h"

#include "achievements/Property.h"

Rule* Rule::create(Property* property, ActiveType activeType, int activationValue) {
    return engine::createAutoreleased<Rule>([&](Rule& rule) {
        // init resets all three fields, so it has to run before the setters or it would wipe out
        // what they stored.
        if (!rule.init()) {
            return false;
        }
        rule.setProperty(property);
        rule.setActiveType(activeType);
        rule.setActivationValue(activationValue);
        return true;
    });
}

Rule::~Rule() = default;

bool Rule::init() {
    activeType = Equal;
    setProperty(nullptr);
    activationValue = 0;
    return true;
}

void Rule::setProperty(Property* value) {
    property = value;
}

bool Rule::isActive() const {
    if (property == nullptr) {
        return false;
    }
    const int current = property->getValue();
    // With GreaterOrEqual and a threshold of 90, a value of 90 holds and 89 does not.
    switch (activeType) {
        case Greater:
            return current > activationValue;
        case GreaterOrEqual:
            return current >= activationValue;
        case Equal:
            return current == activationValue;
        case Less:
            return current < activationValue;
        case LessOrEqual:
            return current <= activationValue;
    }
    return false;
}
