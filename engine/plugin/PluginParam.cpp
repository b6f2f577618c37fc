/*
 * Reads the variant by exact type, without conversion: a parameter holding int 3 gives 0.0 from
 * getFloatValue, not 3.0.
 */
#include "engine/plugin/PluginParam.h"

namespace engine::plugin {
namespace {

// The string and map getters return references, so a mismatched read needs objects that outlive
// the call; a temporary would dangle.
const std::string kEmptyString;
const StringMap kEmptyMap;

}  // namespace

int PluginParam::getIntValue() const {
    const int* held = std::get_if<int>(&value_);
    return held != nullptr ? *held : 0;
}

float PluginParam::getFloatValue() const {
    const float* held = std::get_if<float>(&value_);
    return held != nullptr ? *held : 0.0f;
}

bool PluginParam::getBoolValue() const {
    const bool* held = std::get_if<bool>(&value_);
    return held != nullptr && *held;
}

const std::string& PluginParam::getStringValue() const {
    const std::string* held = std::get_if<std::string>(&value_);
    return held != nullptr ? *held : kEmptyString;
}

const StringMap& PluginParam::getStringMapValue() const {
    const StringMap* held = std::get_if<StringMap>(&value_);
    return held != nullptr ? *held : kEmptyMap;
}

}  // namespace engine::plugin
