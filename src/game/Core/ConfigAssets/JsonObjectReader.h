#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "game/Core/ConfigAssets/JsonValueReader.h"

namespace VALMOR::Core::ConfigAssets {

// The members of one JSON object of a content file. Each member the schema knows is asked for once
// by name; Finish() reports every member never asked for, so typos do not pass silently. When the
// value is not an object, that is reported once and every member reads as absent.
class JsonObjectReader {
public:
    enum class Presence { Optional, Required };

    JsonObjectReader(const nlohmann::json& value, std::string pointer, const JsonValueReader& values);

    bool isObject() const { return object_ != nullptr; }
    const std::string& pointer() const { return pointer_; }
    const JsonValueReader& values() const { return *values_; }
    std::string PointerOf(std::string_view name) const { return JsonValueReader::Child(pointer_, name); }

    // The member, or nullptr when absent; an absent Required member is reported.
    const nlohmann::json* Member(std::string_view name, Presence presence);

    // Typed members: true when present and valid (the output is then set).
    bool Int(std::string_view name, int& out, Presence presence, std::optional<int> min = std::nullopt);
    bool Float(std::string_view name, float& out, Presence presence, std::optional<float> min = std::nullopt,
               std::optional<float> max = std::nullopt);
    bool Bool(std::string_view name, bool& out, Presence presence);
    bool Name(std::string_view name, std::string& out, Presence presence);
    bool Vector3(std::string_view name, platform::Vector3& out, Presence presence);
    bool Color(std::string_view name, platform::Color& out, Presence presence);
    template <class E>
    bool Enum(std::string_view name, E& out, Presence presence, const JsonValueReader::EnumInfo& info) {
        const nlohmann::json* v = Member(name, presence);
        return v && values_->Enum(*v, PointerOf(name), info, out);
    }

    // Reports the unknown members, in key order.
    void Finish() const;

private:
    const nlohmann::json* object_;
    std::string pointer_;
    const JsonValueReader* values_;
    std::set<std::string, std::less<>> asked_;
};

}  // namespace VALMOR::Core::ConfigAssets
