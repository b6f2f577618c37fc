#pragma once

#include <concepts>
#include <string>
#include <vector>

#include "engine/plugin/PluginParam.h"

namespace engine::plugin {

using PluginParams = std::vector<PluginParam>;

// Base of every platform plugin. The game calls named platform methods through the generic
// call* operations; the platform side answers by overriding the matching invoke* hook. A
// method the platform does not implement is logged once and answers the type's zero value,
// so a missing method never stops the game.
class PluginProtocol {
  public:
    virtual ~PluginProtocol() = default;
    PluginProtocol(const PluginProtocol&) = delete;
    PluginProtocol& operator=(const PluginProtocol&) = delete;

    // The name the plugin was loaded under; set by the plugin manager.
    const std::string& getPluginName() const { return pluginName_; }
    void setPluginName(std::string name) { pluginName_ = std::move(name); }

    virtual std::string getPluginVersion() { return ""; }
    virtual std::string getSDKVersion() { return ""; }

    void callFuncWithParam(const std::string& method, const PluginParams& params);
    bool callBoolFuncWithParam(const std::string& method, const PluginParams& params);
    int callIntFuncWithParam(const std::string& method, const PluginParams& params);
    std::string callStringFuncWithParam(const std::string& method, const PluginParams& params);
    float callFloatFuncWithParam(const std::string& method, const PluginParams& params);

    // The same calls with the parameters listed in order: callFuncWithParam("m", "id", 3).
    template <class... Args>
    requires(std::constructible_from<PluginParam, const Args&>&&...) void callFuncWithParam(
        const std::string& method, const Args&... args) {
        callFuncWithParam(method, PluginParams{PluginParam(args)...});
    }
    template <class... Args>
    requires(std::constructible_from<PluginParam, const Args&>&&...) bool callBoolFuncWithParam(
        const std::string& method, const Args&... args) {
        return callBoolFuncWithParam(method, PluginParams{PluginParam(args)...});
    }
    template <class... Args>
    requires(std::constructible_from<PluginParam, const Args&>&&...) int callIntFuncWithParam(
        const std::string& method, const Args&... args) {
        return callIntFuncWithParam(method, PluginParams{PluginParam(args)...});
    }
    template <class... Args>
    requires(std::constructible_from<PluginParam, const Args&>&&...) std::string
        callStringFuncWithParam(const std::string& method, const Args&... args) {
        return callStringFuncWithParam(method, PluginParams{PluginParam(args)...});
    }
    template <class... Args>
    requires(std::constructible_from<PluginParam, const Args&>&&...) float callFloatFuncWithParam(
        const std::string& method, const Args&... args) {
        return callFloatFuncWithParam(method, PluginParams{PluginParam(args)...});
    }

  protected:
    PluginProtocol() = default;

    // Platform side: one hook per result type. The defaults report the method as missing.
    virtual void invokeFunc(const std::string& method, const PluginParams& params);
    virtual bool invokeBoolFunc(const std::string& method, const PluginParams& params);
    virtual int invokeIntFunc(const std::string& method, const PluginParams& params);
    virtual std::string invokeStringFunc(const std::string& method, const PluginParams& params);
    virtual float invokeFloatFunc(const std::string& method, const PluginParams& params);

    void reportMissingMethod(const std::string& method) const;

  private:
    std::string pluginName_;
};

}  // namespace engine::plugin
