#include <gtest/gtest.h>

#include "engine/Value.h"

namespace {

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

TEST(ValueMap, KeepsInsertionOrderAndLooksUpByKey) {
    ValueMap map;
    map["zeta"] = 1;
    map["alpha"] = "two";
    map["mid"] = ValueVector{Value(3), Value(4.5)};
    map["zeta"] = 10;  // replacing keeps the place

    std::vector<std::string> keys;
    for (const auto& [key, value] : map) {
        keys.push_back(key);
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"zeta", "alpha", "mid"}));
    EXPECT_EQ(map.find("zeta")->asInt(), 10);
    EXPECT_EQ(map.find("missing"), nullptr);
    EXPECT_TRUE(map.erase("alpha"));
    EXPECT_FALSE(map.contains("alpha"));
}

TEST(ValueMap, EqualityIgnoresKeyOrder) {
    ValueMap a, b;
    a["x"] = 1;
    a["y"] = "s";
    b["y"] = "s";
    b["x"] = 1;
    EXPECT_EQ(a, b);
    b["x"] = 2;
    EXPECT_FALSE(a == b);
}

TEST(Value, ConvertsLikeTheCLibrary) {
    struct Case {
        Value value;
        int asInt;
        std::string asString;
    };
    const Case cases[] = {
        {Value("42"), 42, "42"},       {Value("-7x"), -7, "-7x"},
        {Value("abc"), 0, "abc"},      {Value(3.9), 3, "3.8999999999999999"},
        {Value(true), 1, "true"},      {Value(), 0, ""},
        {Value(ValueVector{}), 0, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.value.asInt(), c.asInt);
        EXPECT_EQ(c.value.asString(), c.asString);
    }
}

TEST(Value, WrongTypeReadsAsEmptyContainer) {
    const Value text("not a list");
    EXPECT_TRUE(text.asVector().empty());
    EXPECT_TRUE(text.asMap().empty());
}

}  // namespace
