/*
 * Checks single JSON values and converts them to C++ types, sending each failure to the shared
 * ContentReport under this reader's file name. The reads work on locals and assign the output
 * last, so a failed read leaves the caller's default in place. Integers and enumeration numbers
 * share AsInt32(), while vectors and colours are built from Float() calls on their elements.
 * Child() makes the pointers that name a nested value in a message.
 */
#include "game/Core/ConfigAssets/JsonValueReader.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace VALMOR::Core::ConfigAssets {

namespace {

// Reads a JSON integer into 32 bits; false for anything else.
bool AsInt32(const nlohmann::json& value, std::int64_t& out, bool& overflow) {
    overflow = false;
    // The unsigned test comes first because is_number_integer() is true for unsigned values as
    // well, and 2^63 read as a signed 64-bit number would turn negative. Returning true with
    // overflow set means "an integer, but too big or too small", which lets callers word that
    // apart from a wrong type. A number written as 3.0 is stored as floating point and returns
    // false.
    if (value.is_number_unsigned()) {
        const auto u = value.get<std::uint64_t>();
        overflow = u > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max());
        out = overflow ? 0 : static_cast<std::int64_t>(u);
        return true;
    }
    if (value.is_number_integer()) {
        out = value.get<std::int64_t>();
        overflow =
            out < std::numeric_limits<std::int32_t>::min() || out > std::numeric_limits<std::int32_t>::max();
        return true;
    }
    return false;
}

// Reads an array of exactly count numbers. count must be at most 4, the size of the local buffer,
// and out is written only when every element is good.
bool Numbers(const JsonValueReader& reader, const nlohmann::json& value, const std::string& pointer,
             std::size_t count, float* out) {
    if (!value.is_array() || value.size() != count) {
        reader.Problem(pointer, fmt::format("expected an array of {} numbers", count));
        return false;
    }
    float read[4] = {};
    bool ok = true;
    for (std::size_t i = 0; i < count; ++i) {
        // Float() stands before && so that it runs even after a failure and every bad element gets
        // its own report: [1, "a", null] names both /1 and /2.
        ok = reader.Float(value[i], JsonValueReader::Child(pointer, i), read[i]) && ok;
    }
    if (!ok) return false;
    for (std::size_t i = 0; i < count; ++i) out[i] = read[i];
    return true;
}

}  // namespace

const char* JsonValueReader::EnumInfo::NameOf(std::int32_t value) const {
    for (const EnumValue& v : values) {
        if (v.value == value) return v.name;
    }
    return nullptr;
}

void JsonValueReader::Problem(const std::string& pointer, std::string what) const {
    report_->Add(file_, pointer, std::move(what));
}

void JsonValueReader::Warning(const std::string& pointer, std::string what) const {
    report_->AddWarning(file_, pointer, std::move(what));
}

bool JsonValueReader::Int(const nlohmann::json& value, const std::string& pointer, int& out,
                          std::optional<int> min) const {
    std::int64_t number = 0;
    bool overflow = false;
    if (!AsInt32(value, number, overflow)) {
        Problem(pointer, "expected an integer");
        return false;
    }
    // Has to come before the minimum check: 3000000000 comes back from AsInt32() as 0, which would
    // pass a minimum of 0.
    if (overflow) {
        Problem(pointer, "integer out of 32-bit range");
        return false;
    }
    if (min && number < *min) {
        Problem(pointer, fmt::format("{} is below the minimum {}", number, *min));
        return false;
    }
    out = static_cast<int>(number);
    return true;
}

bool JsonValueReader::Float(const nlohmann::json& value, const std::string& pointer, float& out,
                            std::optional<float> min, std::optional<float> max) const {
    if (!value.is_number()) {
        Problem(pointer, "expected a number");
        return false;
    }
    // Narrowed first, so the checks below see the value that will be stored. 1e39 is a valid
    // double but fails as a float, and 1.00000001 becomes 1.0f and passes a maximum of 1. Both
    // bounds are inclusive.
    const auto number = static_cast<float>(value.get<double>());
    if (!std::isfinite(number)) {
        Problem(pointer, "number out of float range");
        return false;
    }
    if ((min && number < *min) || (max && number > *max)) {
        if (min && max) {
            Problem(pointer, fmt::format("{} is out of range {}..{}", number, *min, *max));
        } else if (min) {
            Problem(pointer, fmt::format("{} is below the minimum {}", number, *min));
        } else {
            Problem(pointer, fmt::format("{} is above the maximum {}", number, *max));
        }
        return false;
    }
    out = number;
    return true;
}

bool JsonValueReader::Bool(const nlohmann::json& value, const std::string& pointer, bool& out) const {
    if (!value.is_boolean()) {
        Problem(pointer, "expected a boolean");
        return false;
    }
    out = value.get<bool>();
    return true;
}

bool JsonValueReader::Name(const nlohmann::json& value, const std::string& pointer, std::string& out) const {
    if (!value.is_string()) {
        Problem(pointer, "expected a string");
        return false;
    }
    const auto& text = value.get_ref<const std::string&>();
    if (text.empty()) {
        Problem(pointer, "expected a non-empty string");
        return false;
    }
    out = text;
    return true;
}

bool JsonValueReader::Vector3(const nlohmann::json& value, const std::string& pointer,
                              platform::Vector3& out) const {
    float v[3];
    // v is uninitialised until Numbers() succeeds, so it must not be read before this check.
    if (!Numbers(*this, value, pointer, 3, v)) return false;
    out = {v[0], v[1], v[2]};
    return true;
}

bool JsonValueReader::Color(const nlohmann::json& value, const std::string& pointer,
                            platform::Color& out) const {
    if (!value.is_array() || value.size() != 4) {
        Problem(pointer, "expected an array of 4 numbers");
        return false;
    }
    float c[4] = {};
    bool ok = true;
    // Numbers() takes no bounds, so the channels are read here, each limited to 0..1 and reported
    // on its own.
    for (std::size_t i = 0; i < 4; ++i) ok = Float(value[i], Child(pointer, i), c[i], 0.0f, 1.0f) && ok;
    if (!ok) return false;
    out = {c[0], c[1], c[2], c[3]};
    return true;
}

bool JsonValueReader::EnumNumber(const nlohmann::json& value, const std::string& pointer,
                                 const EnumInfo& info, std::int32_t& out) const {
    std::int64_t number = 0;
    bool overflow = false;
    if (!AsInt32(value, number, overflow)) {
        Problem(pointer, fmt::format("expected an integer {} value", info.typeName));
        return false;
    }
    // overflow is tested before the cast, since a number that does not fit could be cut down to a
    // defined value: -4294967296 would become 0. The message prints the JSON value itself because
    // number may have been set to 0.
    if (overflow || !info.NameOf(static_cast<std::int32_t>(number))) {
        Problem(pointer, fmt::format("unknown {} value {}", info.typeName, value.dump()));
        return false;
    }
    out = static_cast<std::int32_t>(number);
    return true;
}

bool JsonValueReader::Array(const nlohmann::json& value, const std::string& pointer) const {
    if (value.is_array()) return true;
    Problem(pointer, "expected an array");
    return false;
}

bool JsonValueReader::Object(const nlohmann::json& value, const std::string& pointer) const {
    if (value.is_object()) return true;
    Problem(pointer, "expected an object");
    return false;
}

std::string JsonValueReader::Child(const std::string& pointer, std::string_view member) {
    std::string child = pointer;
    child += '/';
    // Escaping in one pass keeps the '~' it adds from being escaped again: member "a/b~c" under
    // "/x" gives "/x/a~1b~0c". The parent pointer is copied as it is, being escaped already.
    for (const char c : member) {
        if (c == '~') {
            child += "~0";
        } else if (c == '/') {
            child += "~1";
        } else {
            child += c;
        }
    }
    return child;
}

std::string JsonValueReader::Child(const std::string& pointer, std::size_t index) {
    // Digits need no escaping.
    return pointer + '/' + std::to_string(index);
}

}  // namespace VALMOR::Core::ConfigAssets
