/*
 * Fixes the behaviour of Value conversions and of ValueMap, which finds entries by key but
 * iterates them in the order they were added. The Value tests cover readings that don't fit the
 * stored type, which give a default or the nearest limit. The last test repeats the order and
 * lookup checks at a size where a slow insert would show.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <limits>
#include <string>

#include "engine/base/Value.h"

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
    // A string gives its leading number, so "-7x" reads as -7 and "abc" as 0. The real 3.9 is cut
    // to 3, and its text carries 17 significant digits, hence the long tail of nines.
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

TEST(Value, RealsBeyondTheIntegersSaturate) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(Value(1e300).asInt64(), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(Value(-inf).asInt64(), std::numeric_limits<std::int64_t>::min());
    // NaN lies towards neither limit, so it reads as zero.
    EXPECT_EQ(Value(nan).asInt64(), 0);
    EXPECT_EQ(Value(1e300).asInt(), std::numeric_limits<int>::max());
    // This is below even the 64-bit minimum of about -9.22e18, so both ranges are exceeded.
    EXPECT_EQ(Value(-1e19).asInt(), std::numeric_limits<int>::min());
    EXPECT_EQ(Value(-2.9).asInt(), -2);
}

TEST(ValueMap, ManyKeysKeepTheirOrderAndAreFoundAfterErasing) {
    // Linear in the keys: with a search per insert 200,000 keys took minutes.
    ValueMap map;
    constexpr int kKeys = 200000;
    for (int i = 0; i < kKeys; ++i) {
        map.set("key_" + std::to_string(i), Value(i));
    }
    ASSERT_EQ(map.size(), static_cast<std::size_t>(kKeys));
    EXPECT_TRUE(map.erase("key_10"));
    EXPECT_FALSE(map.erase("key_10"));
    EXPECT_EQ(map.find("key_10"), nullptr);
    EXPECT_EQ(map.find("key_11")->asInt(), 11);
    EXPECT_EQ(map.find("key_199999")->asInt(), 199999);
    // Erasing closes the gap: index 10 now belongs to the key that followed.
    EXPECT_EQ(std::next(map.begin(), 10)->first, "key_11");
    // An erased key has lost its place, so setting it again appends it at the end.
    map["key_10"] = 5;
    EXPECT_EQ(std::prev(map.end())->first, "key_10");
    map.clear();
    EXPECT_TRUE(map.empty());
    EXPECT_EQ(map.find("key_11"), nullptr);
}

}  // namespace
