/*
 * Passes each public call on to the invoke function of the same return type. The invoke bodies
 * here know no method: they ignore the parameters, report the name and return false, 0, 0.0 or an
 * empty string. A caller therefore cannot tell a missing method from one that really gave that
 * answer.
 */
#include "engine/plugin/PluginProtocol.h"

#include "engine/base/Log.h"

namespace engine::plugin {

void PluginProtocol::callFuncWithParam(const std::string& method, const PluginParams& params) {
    invokeFunc(method, params);
}

bool PluginProtocol::callBoolFuncWithParam(const std::string& method, const PluginParams& params) {
    return invokeBoolFunc(method, params);
}

int PluginProtocol::callIntFuncWithParam(const std::string& method, const PluginParams& params) {
    return invokeIntFunc(method, params);
}

std::string PluginProtocol::callStringFuncWithParam(const std::string& method,
                                                    const PluginParams& params) {
    return invokeStringFunc(method, params);
}

float PluginProtocol::callFloatFuncWithParam(const std::string& method,
                                             const PluginParams& params) {
    return invokeFloatFunc(method, params);
}

void PluginProtocol::invokeFunc(const std::string& method, const PluginParams&) {
    reportMissingMethod(method);
}

bool PluginProtocol::invokeBoolFunc(const std::string& method, const PluginParams&) {
    reportMissingMethod(method);
    return false;
}

int PluginProtocol::invokeIntFunc(const std::string& method, const PluginParams&) {
    reportMissingMethod(method);
    return 0;
}

std::string PluginProtocol::invokeStringFunc(const std::string& method, const PluginParams&) {
    reportMissingMethod(method);
    return "";
}

float PluginProtocol::invokeFloatFunc(const std::string& method, const PluginParams&) {
    reportMissingMethod(method);
    return 0.0f;
}

void PluginProtocol::reportMissingMethod(const std::string& method) const {
    // The key joins plugin and method but not the return type: "show" missing from a plugin named
    // "demo" gives "plugin-method:demo.show", logged once even if it is called both as bool and as
    // int.
    logOnce("plugin-method:" + pluginName_ + "." + method, "Plugin %s has no method %s",
            pluginName_.c_str(), method.c_str());
}

}  // namespace engine::plugin
