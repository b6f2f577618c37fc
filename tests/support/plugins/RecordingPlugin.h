#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/plugin/PluginProtocol.h"

namespace sorvel::test {

// Answers the oldest of the waiting requests, as a service replies in order; false when none
// waits.
template <class Callback, class... Args>
bool replyOldest(std::deque<Callback>& waiting, const Args&... args) {
    if (waiting.empty()) {
        return false;
    }
    Callback callback = std::move(waiting.front());
    waiting.pop_front();
    if (callback) {
        callback(args...);
    }
    return true;
}

// One call a test plugin received: the method (a protocol operation or a named platform
// method) and its arguments in order.
struct PluginCall {
    std::string method;
    engine::plugin::PluginParams params;
};

// Test side of a plugin of any protocol: records every call and answers named platform
// methods with the values a test sets (zero values otherwise).
template <class Protocol>
class RecordingPlugin : public Protocol {
  public:
    const std::vector<PluginCall>& calls() const { return calls_; }
    std::vector<PluginCall> callsTo(const std::string& method) const {
        std::vector<PluginCall> found;
        for (const PluginCall& call : calls_) {
            if (call.method == method) {
                found.push_back(call);
            }
        }
        return found;
    }
    int count(const std::string& method) const { return static_cast<int>(callsTo(method).size()); }
    std::vector<std::string> methods() const {
        std::vector<std::string> names;
        for (const PluginCall& call : calls_) {
            names.push_back(call.method);
        }
        return names;
    }
    void clearCalls() { calls_.clear(); }

    // What a named platform method returns from now on.
    void setAnswer(const std::string& method, engine::plugin::PluginParam answer) {
        setAnswer(method, [answer](const engine::plugin::PluginParams&) { return answer; });
    }
    // The same, worked out from the call's arguments.
    using Answerer =
        std::function<engine::plugin::PluginParam(const engine::plugin::PluginParams&)>;
    void setAnswer(const std::string& method, Answerer answerer) {
        answers_.insert_or_assign(method, std::move(answerer));
    }

    // Runs after each call is recorded, so a test can look at the plugin's state at that
    // moment (for example whether a result callback was already set).
    std::function<void(const PluginCall&)> onCall;

  protected:
    void record(const std::string& method, engine::plugin::PluginParams params = {}) {
        calls_.push_back({method, std::move(params)});
        if (onCall) {
            onCall(calls_.back());
        }
    }

    void invokeFunc(const std::string& method, const engine::plugin::PluginParams& p) override {
        record(method, p);
    }
    bool invokeBoolFunc(const std::string& method, const engine::plugin::PluginParams& p) override {
        record(method, p);
        return answer(method, p).getBoolValue();
    }
    int invokeIntFunc(const std::string& method, const engine::plugin::PluginParams& p) override {
        record(method, p);
        return answer(method, p).getIntValue();
    }
    std::string invokeStringFunc(const std::string& method,
                                 const engine::plugin::PluginParams& p) override {
        record(method, p);
        return answer(method, p).getStringValue();
    }
    float invokeFloatFunc(const std::string& method,
                          const engine::plugin::PluginParams& p) override {
        record(method, p);
        return answer(method, p).getFloatValue();
    }

  private:
    engine::plugin::PluginParam answer(const std::string& method,
                                       const engine::plugin::PluginParams& params) const {
        const auto found = answers_.find(method);
        return found != answers_.end() ? found->second(params) : engine::plugin::PluginParam(0);
    }

    std::vector<PluginCall> calls_;
    std::map<std::string, Answerer> answers_;
};

}  // namespace sorvel::test
