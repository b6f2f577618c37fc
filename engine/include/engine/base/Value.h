#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

class Value;

// A string-keyed dictionary that keeps its keys in insertion order, so a dictionary written
// to a property list comes out in the order it was built. Lookups are by key only, through a hash
// index, so building a map of n keys stays linear however many keys a file holds. Keys must not be
// changed through an iterator (the index would no longer find them).
//
// The members that touch the entries are defined out of line: Value is still incomplete here.
class ValueMap {
  public:
    using Entry = std::pair<std::string, Value>;
    using iterator = std::vector<Entry>::iterator;
    using const_iterator = std::vector<Entry>::const_iterator;

    // The value under key, appended as null when missing.
    Value& operator[](const std::string& key);
    // Sets or replaces key; a new key goes to the end.
    void set(const std::string& key, Value value);

    const Value* find(const std::string& key) const;
    Value* find(const std::string& key);
    bool contains(const std::string& key) const { return find(key) != nullptr; }
    bool erase(const std::string& key);

    std::size_t size() const;
    bool empty() const;
    void clear();

    iterator begin();
    iterator end();
    const_iterator begin() const;
    const_iterator end() const;

    bool operator==(const ValueMap& other) const;

  private:
    std::vector<Entry> entries_;
    std::unordered_map<std::string, std::size_t> index_;  // key -> position in entries_
};

using ValueVector = std::vector<Value>;

// One property-list value: nothing, a boolean, an integer, a real, a string, an array or a
// dictionary.
class Value {
  public:
    enum class Type { Null, Boolean, Integer, Real, String, Vector, Map };

    Value() = default;
    Value(bool v) : data_(v) {}
    Value(int v) : data_(static_cast<std::int64_t>(v)) {}
    Value(std::int64_t v) : data_(v) {}
    Value(double v) : data_(v) {}
    Value(const char* v) : data_(std::string(v != nullptr ? v : "")) {}
    Value(std::string v) : data_(std::move(v)) {}
    Value(ValueVector v) : data_(std::move(v)) {}
    Value(ValueMap v) : data_(std::move(v)) {}

    Type getType() const { return static_cast<Type>(data_.index()); }
    bool isNull() const { return getType() == Type::Null; }
    bool isBool() const { return getType() == Type::Boolean; }
    bool isInteger() const { return getType() == Type::Integer; }
    bool isReal() const { return getType() == Type::Real; }
    bool isNumber() const { return isInteger() || isReal(); }
    bool isString() const { return getType() == Type::String; }
    bool isVector() const { return getType() == Type::Vector; }
    bool isMap() const { return getType() == Type::Map; }

    // Lenient conversions in the manner of the C library: a string is read as a number from
    // its leading digits (0 when there are none), a number is formatted as text, containers
    // convert to 0/false/"".
    bool asBool() const;
    std::int64_t asInt64() const;
    int asInt() const;
    double asDouble() const;
    float asFloat() const { return static_cast<float>(asDouble()); }
    std::string asString() const;

    // Container access; a value of another type reads as an empty container.
    const ValueVector& asVector() const;
    const ValueMap& asMap() const;
    // Mutable access converts a value of another type to an empty container first.
    ValueVector& asVector();
    ValueMap& asMap();

    bool operator==(const Value& other) const { return data_ == other.data_; }
    bool operator!=(const Value& other) const { return !(*this == other); }

  private:
    std::variant<std::monostate, bool, std::int64_t, double, std::string, ValueVector, ValueMap>
        data_;
};

}  // namespace engine
