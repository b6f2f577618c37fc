/*
 * Builds autoreleased name and value pairs; init clears both fields, so create runs it before
 * setting them.
 */
#include "achievements/Property.h"

Property* Property::create(const std::string& name, int value) {
    return engine::createAutoreleased<Property>([&](Property& property) {
        if (!property.init()) {
            return false;
        }
        property.setName(name);
        property.setValue(value);
        return true;
    });
}

bool Property::init() {
    name.clear();
    value = 0;
    return true;
}
