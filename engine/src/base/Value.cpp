/*
 * Holds dynamically typed values and a string-keyed map that remembers insertion order. The map
 * keeps its pairs in entries_, and index_ gives each key's position there, so every change to one
 * must be matched in the other. Value converts between its types on reading and falls back to
 * false, zero or an empty result instead of failing.
 */
#include "engine/base/Value.h"

#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <limits>

#include "engine/base/Log.h"

namespace engine {

Value& ValueMap::operator[](const std::string& key) {
    if (Value* existing = find(key)) {
        return *existing;
    }
    // The size before the append is the position the new entry is about to get, so this line must
    // come first.
    index_.emplace(key, entries_.size());
    entries_.emplace_back(key, Value());
    return entries_.back().second;
}

// Overwrites in place: a key that is already there keeps its position in the order.
void ValueMap::set(const std::string& key, Value value) {
    (*this)[key] = std::move(value);
}

const Value* ValueMap::find(const std::string& key) const {
    const auto found = index_.find(key);
    return found == index_.end() ? nullptr : &entries_[found->second].second;
}

Value* ValueMap::find(const std::string& key) {
    return const_cast<Value*>(static_cast<const ValueMap*>(this)->find(key));
}

bool ValueMap::erase(const std::string& key) {
    const auto found = index_.find(key);
    if (found == index_.end()) {
        return false;
    }
    // Copied out because erasing from index_ invalidates the iterator.
    const std::size_t position = found->second;
    index_.erase(found);
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(position));
    // The entries behind the gap have moved down by one: erasing position 1 of a, b, c brings c
    // from 2 to 1. The cost grows with the number of entries behind the erased one.
    for (std::size_t i = position; i < entries_.size(); ++i) {
        index_[entries_[i].first] = i;
    }
    return true;
}

std::size_t ValueMap::size() const {
    return entries_.size();
}

bool ValueMap::empty() const {
    return entries_.empty();
}

void ValueMap::clear() {
    entries_.clear();
    index_.clear();
}

ValueMap::iterator ValueMap::begin() {
    return entries_.begin();
}

ValueMap::iterator ValueMap::end() {
    return entries_.end();
}

ValueMap::const_iterator ValueMap::begin() const {
    return entries_.begin();
}

ValueMap::const_iterator ValueMap::end() const {
    return entries_.end();
}

// Insertion order does not matter. With equal sizes and unique keys, finding every entry of this
// map in the other is enough.
bool ValueMap::operator==(const ValueMap& other) const {
    if (size() != other.size()) {
        return false;
    }
    for (const Entry& entry : entries_) {
        const Value* match = other.find(entry.first);
        if (match == nullptr || !(*match == entry.second)) {
            return false;
        }
    }
    return true;
}

bool Value::asBool() const {
    switch (getType()) {
        case Type::Boolean:
            return std::get<bool>(data_);
        case Type::Integer:
            return std::get<std::int64_t>(data_) != 0;
        case Type::Real:
            return std::get<double>(data_) != 0.0;
        case Type::String: {
            const std::string& s = std::get<std::string>(data_);
            // Case matters, and a leading number decides for other text: "12abc" is true, while
            // "0", "no" and "TRUE" are false.
            return s == "true" || s == "yes" || std::atoll(s.c_str()) != 0;
        }
        default:
            return false;
    }
}

std::int64_t Value::asInt64() const {
    switch (getType()) {
        case Type::Boolean:
            return std::get<bool>(data_) ? 1 : 0;
        case Type::Integer:
            return std::get<std::int64_t>(data_);
        case Type::Real: {
            // Casting a real outside the range (or NaN) is undefined; saturate instead.
            const double real = std::get<double>(data_);
            if (std::isnan(real)) {
                return 0;
            }
            constexpr double kLimit = 9223372036854775808.0;  // 2^63
            // 2^63 itself is one past the largest int64 and must saturate, hence >=. The lower
            // test is a plain < because -2^63 still fits.
            if (real >= kLimit) {
                return std::numeric_limits<std::int64_t>::max();
            }
            if (real < -kLimit) {
                return std::numeric_limits<std::int64_t>::min();
            }
            return static_cast<std::int64_t>(real);
        }
        case Type::String:
            // Reads the leading whole number and saturates when it is out of range: "42px" gives
            // 42, "3.9" gives 3 and "abc" gives 0.
            return std::strtoll(std::get<std::string>(data_).c_str(), nullptr, 10);
        default:
            return 0;
    }
}

// Clamps instead of wrapping: with a 32-bit int, 3000000000 becomes 2147483647.
int Value::asInt() const {
    const std::int64_t v = asInt64();
    if (v > std::numeric_limits<int>::max()) {
        return std::numeric_limits<int>::max();
    }
    if (v < std::numeric_limits<int>::min()) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(v);
}

double Value::asDouble() const {
    switch (getType()) {
        case Type::Boolean:
            return std::get<bool>(data_) ? 1.0 : 0.0;
        case Type::Integer:
            return static_cast<double>(std::get<std::int64_t>(data_));
        case Type::Real:
            return std::get<double>(data_);
        case Type::String:
            // The decimal separator strtod accepts follows the C locale of the process.
            return std::strtod(std::get<std::string>(data_).c_str(), nullptr);
        default:
            return 0.0;
    }
}

std::string Value::asString() const {
    switch (getType()) {
        case Type::Boolean:
            return std::get<bool>(data_) ? "true" : "false";
        case Type::Integer:
            return std::to_string(std::get<std::int64_t>(data_));
        case Type::Real:
            // 17 significant digits bring any finite double back exactly when read again, at the
            // price of output such as 0.10000000000000001 for 0.1.
            return formatString("%.17g", std::get<double>(data_));
        case Type::String:
            return std::get<std::string>(data_);
        default:
            return {};
    }
}

// Reading a value of another type leaves it unchanged and returns one shared empty vector.
const ValueVector& Value::asVector() const {
    static const ValueVector empty;
    return isVector() ? std::get<ValueVector>(data_) : empty;
}

const ValueMap& Value::asMap() const {
    static const ValueMap empty;
    return isMap() ? std::get<ValueMap>(data_) : empty;
}

// Unlike the const overload, this turns a value of another type into an empty vector, and what it
// held is lost.
ValueVector& Value::asVector() {
    if (!isVector()) {
        data_ = ValueVector();
    }
    return std::get<ValueVector>(data_);
}

// Replaces a value of another type by an empty map, so the caller can fill it at once.
ValueMap& Value::asMap() {
    if (!isMap()) {
        data_ = ValueMap();
    }
    return std::get<ValueMap>(data_);
}

}  // namespace engine
