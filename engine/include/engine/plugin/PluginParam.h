#pragma once

#include <map>
#include <string>
#include <variant>

namespace engine::plugin {

// Developer information, ad requests and achievement unlocks are all string-to-string maps.
using StringMap = std::map<std::string, std::string>;

// One argument of a named platform method. A mismatched read gives the type's zero value, so a
// platform method that is handed the wrong type sees a harmless value instead of failing.
class PluginParam {
  public:
    enum class Type { Int, Float, Bool, String, Map };

    PluginParam(int value) : value_(value) {}
    PluginParam(float value) : value_(value) {}
    // Doubles arrive from literals and arithmetic; the platform side works in floats.
    PluginParam(double value) : value_(static_cast<float>(value)) {}
    PluginParam(bool value) : value_(value) {}
    // Without this a string literal would become a bool.
    PluginParam(const char* value) : value_(std::string(value != nullptr ? value : "")) {}
    PluginParam(std::string value) : value_(std::move(value)) {}
    PluginParam(engine::plugin::StringMap value) : value_(std::move(value)) {}

    Type getType() const { return static_cast<Type>(value_.index()); }

    int getIntValue() const;
    float getFloatValue() const;
    bool getBoolValue() const;
    const std::string& getStringValue() const;
    const engine::plugin::StringMap& getStringMapValue() const;

    bool operator==(const PluginParam& other) const = default;

  private:
    std::variant<int, float, bool, std::string, engine::plugin::StringMap> value_;
};

}  // namespace engine::plugin
