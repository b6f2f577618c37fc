/*
 * Checks the calls that go by method name between plugin code and the platform side, and the
 * results that come back. A parameter holds one typed value; callFuncWithParam and its typed
 * variants pack their arguments into a list, and the test plugin records each call and gives the
 * answers set beforehand. The remaining tests cover a plugin without named methods, the ads result
 * callback, and the static virtual machine handle.
 */
#include <gtest/gtest.h>

#include "engine/plugin/PluginBridge.h"
#include "engine/plugin/ProtocolAds.h"
#include "support/LogCapture.h"
#include "support/plugins/TestAdsPlugin.h"

namespace {

using engine::plugin::PluginParam;
using engine::plugin::PluginParams;
using engine::plugin::StringMap;
using sorvel::test::LogCapture;
using sorvel::test::TestAdsPlugin;

TEST(PluginParam, HoldsEachTypeAndReadsZeroForAnother) {
    const StringMap map = {{"k", "v"}};
    EXPECT_EQ(PluginParam(3).getType(), PluginParam::Type::Int);
    EXPECT_EQ(PluginParam(1.5f).getType(), PluginParam::Type::Float);
    EXPECT_EQ(PluginParam(2.5).getFloatValue(), 2.5f);
    EXPECT_EQ(PluginParam(true).getType(), PluginParam::Type::Bool);
    EXPECT_EQ(PluginParam("text").getType(), PluginParam::Type::String);
    EXPECT_EQ(PluginParam(map).getStringMapValue(), map);

    // Reading a parameter as another type converts nothing: it gives that type's zero or empty
    // value.
    const PluginParam text("text");
    EXPECT_EQ(text.getIntValue(), 0);
    EXPECT_EQ(text.getFloatValue(), 0.0f);
    EXPECT_FALSE(text.getBoolValue());
    EXPECT_TRUE(text.getStringMapValue().empty());
    EXPECT_EQ(PluginParam(4).getStringValue(), "");
    // A null C string is accepted and reads as an empty string.
    EXPECT_EQ(PluginParam(static_cast<const char*>(nullptr)).getStringValue(), "");
}

TEST(PluginProtocol, NamedCallsReachThePlatformWithTheirParametersInOrder) {
    TestAdsPlugin plugin;
    plugin.setAnswer("hasThing", PluginParam(true));
    plugin.setAnswer("count", PluginParam(42));
    plugin.setAnswer("name", PluginParam("admob"));
    plugin.setAnswer("scale", PluginParam(1.5f));

    plugin.callFuncWithParam("doIt", "id", 3, 2.0f, false, StringMap{{"a", "b"}});
    plugin.callFuncWithParam("noArgs");
    // A ready-made list is passed on as the parameters themselves, not wrapped as one parameter.
    plugin.callFuncWithParam("asList", PluginParams{PluginParam(1), PluginParam(2)});
    EXPECT_TRUE(plugin.callBoolFuncWithParam("hasThing"));
    EXPECT_EQ(plugin.callIntFuncWithParam("count", -1), 42);
    EXPECT_EQ(plugin.callStringFuncWithParam("name"), "admob");
    EXPECT_EQ(plugin.callFloatFuncWithParam("scale"), 1.5f);

    // Three plain calls and four typed ones, recorded in the order made, so index 4 is the count
    // call with its -1.
    ASSERT_EQ(plugin.calls().size(), 7u);
    const PluginParams expected = {PluginParam("id"), PluginParam(3), PluginParam(2.0f),
                                   PluginParam(false), PluginParam(StringMap{{"a", "b"}})};
    EXPECT_EQ(plugin.calls()[0].method, "doIt");
    EXPECT_EQ(plugin.calls()[0].params, expected);
    EXPECT_TRUE(plugin.calls()[1].params.empty());
    EXPECT_EQ(plugin.calls()[2].params, (PluginParams{PluginParam(1), PluginParam(2)}));
    EXPECT_EQ(plugin.calls()[4].params, PluginParams{PluginParam(-1)});
}

// A plugin that implements none of the named methods.
class BarePlugin : public engine::plugin::ProtocolAds {
  public:
    void configDeveloperInfo(const StringMap&) override {}
    void showAds(const StringMap&, int) override {}
    void hideAds(const StringMap&) override {}
};

TEST(PluginProtocol, MissingPlatformMethodsAnswerZeroAndAreReportedOnce) {
    // The missing-method messages are logged once, so earlier uses must be forgotten before they
    // are counted.
    engine::resetLogOnce();
    LogCapture log;
    BarePlugin plugin;
    plugin.setPluginName("AdsBare");
    plugin.callFuncWithParam("nothing");
    // The same missing name through another return type adds no second message, while size below
    // gets its own: the limit is per method name, not per plugin.
    EXPECT_FALSE(plugin.callBoolFuncWithParam("nothing"));
    EXPECT_EQ(plugin.callIntFuncWithParam("size", 1), 0);
    EXPECT_EQ(plugin.callStringFuncWithParam("text"), "");
    EXPECT_EQ(plugin.callFloatFuncWithParam("scale"), 0.0f);
    EXPECT_EQ(log.count("Plugin AdsBare has no method nothing"), 1);
    EXPECT_EQ(log.count("Plugin AdsBare has no method size"), 1);
}

TEST(ProtocolAds, ResultsReachTheCallbackThatIsSet) {
    TestAdsPlugin plugin;
    // With no callback set the result is dropped, not kept for later; the expected list at the end
    // does not contain it.
    plugin.notifyAdsResult(0, "nobody listens");
    std::vector<std::pair<int, std::string>> results;
    plugin.setCallback(
        [&](int code, const std::string& message) { results.emplace_back(code, message); });
    plugin.notifyAdsResult(0, "received");
    plugin.notifyAdsResult(5, "network");
    plugin.setCallback(nullptr);
    plugin.notifyAdsResult(1, "after");
    EXPECT_EQ(results, (std::vector<std::pair<int, std::string>>{{0, "received"}, {5, "network"}}));
}

TEST(ProtocolAds, ACallbackMayReplaceItselfWhileRunning) {
    TestAdsPlugin plugin;
    int calls = 0;
    plugin.setCallback([&](int, const std::string&) {
        // The captures are used before the callback is replaced. Replacing it destroys the stored
        // function, so notifyAdsResult has to keep the running one alive until it returns.
        ++calls;
        plugin.setCallback(nullptr);
    });
    plugin.notifyAdsResult(0, "");
    // The callback is gone by now, so the count stays at 1.
    plugin.notifyAdsResult(0, "");
    EXPECT_EQ(calls, 1);
}

TEST(PluginBridge, KeepsTheVirtualMachineHandle) {
    // The bridge only stores the pointer, so any address will do.
    int machine = 0;
    engine::plugin::PluginBridge::setVirtualMachine(&machine);
    EXPECT_EQ(engine::plugin::PluginBridge::getVirtualMachine(), &machine);
    // The handle is static and would otherwise keep pointing at a local variable after the test.
    engine::plugin::PluginBridge::setVirtualMachine(nullptr);
    EXPECT_EQ(engine::plugin::PluginBridge::getVirtualMachine(), nullptr);
}

}  // namespace
