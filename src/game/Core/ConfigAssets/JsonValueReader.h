#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include <nlohmann/json_fwd.hpp>

#include "game/Core/ConfigAssets/ContentReport.h"
#include "platform/math/Color.h"
#include "platform/math/Math.h"

namespace VALMOR::Core::ConfigAssets {

// Typed reads of single JSON values of one content file. A read that fails reports the problem at
// the given pointer and leaves the output as it was.
class JsonValueReader {
public:
    // The numbers an enumeration defines, with their names for messages.
    struct EnumValue {
        std::int32_t value;
        const char* name;
    };
    struct EnumInfo {
        const char* typeName;
        std::span<const EnumValue> values;
        // Name of a defined value, or nullptr.
        const char* NameOf(std::int32_t value) const;
    };

    JsonValueReader(std::string file, ContentReport& report) : file_(std::move(file)), report_(&report) {}

    const std::string& file() const { return file_; }
    void Problem(const std::string& pointer, std::string what) const;
    void Warning(const std::string& pointer, std::string what) const;

    // A 32-bit integer, at least `min` when given.
    bool Int(const nlohmann::json& value, const std::string& pointer, int& out,
             std::optional<int> min = std::nullopt) const;
    // A finite number (integers included) within [min, max] where given.
    bool Float(const nlohmann::json& value, const std::string& pointer, float& out,
               std::optional<float> min = std::nullopt, std::optional<float> max = std::nullopt) const;
    bool Bool(const nlohmann::json& value, const std::string& pointer, bool& out) const;
    // A non-empty string.
    bool Name(const nlohmann::json& value, const std::string& pointer, std::string& out) const;
    // [x, y, z].
    bool Vector3(const nlohmann::json& value, const std::string& pointer, platform::Vector3& out) const;
    // [r, g, b, a], channels 0..1.
    bool Color(const nlohmann::json& value, const std::string& pointer, platform::Color& out) const;
    // One of the enumeration's numbers.
    bool EnumNumber(const nlohmann::json& value, const std::string& pointer, const EnumInfo& info,
                    std::int32_t& out) const;
    template <class E>
    bool Enum(const nlohmann::json& value, const std::string& pointer, const EnumInfo& info, E& out) const {
        static_assert(std::is_same_v<std::underlying_type_t<E>, std::int32_t>);
        std::int32_t number = 0;
        if (!EnumNumber(value, pointer, info, number)) return false;
        out = static_cast<E>(number);
        return true;
    }
    // Checks the kind only.
    bool Array(const nlohmann::json& value, const std::string& pointer) const;
    bool Object(const nlohmann::json& value, const std::string& pointer) const;

    // Pointers to a member and to an element (RFC 6901 escaping).
    static std::string Child(const std::string& pointer, std::string_view member);
    static std::string Child(const std::string& pointer, std::size_t index);

private:
    std::string file_;
    ContentReport* report_;
};

}  // namespace VALMOR::Core::ConfigAssets
