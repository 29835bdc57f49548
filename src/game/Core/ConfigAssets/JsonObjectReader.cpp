/*
 * Looks members up by name in one JSON object and hands those found to the JsonValueReader, which
 * checks them and writes the output. Typed reads go through Member(), which also notes the name
 * asked for; Finish() compares those names with the object's keys, so it must run after the last
 * read. The JSON value and the value reader are held by pointer and must outlive this object.
 */
#include "game/Core/ConfigAssets/JsonObjectReader.h"

#include <nlohmann/json.hpp>

namespace VALMOR::Core::ConfigAssets {

JsonObjectReader::JsonObjectReader(const nlohmann::json& value, std::string pointer,
                                   const JsonValueReader& values)
    : object_(nullptr), pointer_(std::move(pointer)), values_(&values) {
    // Uses pointer_, since the parameter has already been moved from.
    if (values.Object(value, pointer_)) object_ = &value;
}

const nlohmann::json* JsonObjectReader::Member(std::string_view name, Presence presence) {
    if (!object_) return nullptr;
    // Noted before any type check, so a member of the wrong type is reported for its type and not
    // again as unknown.
    asked_.emplace(name);
    const auto found = object_->find(name);
    if (found != object_->end()) return &*found;
    if (presence == Presence::Required) values_->Problem(PointerOf(name), "required field is missing");
    return nullptr;
}

bool JsonObjectReader::Int(std::string_view name, int& out, Presence presence, std::optional<int> min) {
    const nlohmann::json* v = Member(name, presence);
    // False also covers an absent optional member, which is not a problem; out then keeps the
    // caller's default.
    return v && values_->Int(*v, PointerOf(name), out, min);
}

bool JsonObjectReader::Float(std::string_view name, float& out, Presence presence, std::optional<float> min,
                             std::optional<float> max) {
    const nlohmann::json* v = Member(name, presence);
    return v && values_->Float(*v, PointerOf(name), out, min, max);
}

bool JsonObjectReader::Bool(std::string_view name, bool& out, Presence presence) {
    const nlohmann::json* v = Member(name, presence);
    return v && values_->Bool(*v, PointerOf(name), out);
}

bool JsonObjectReader::Name(std::string_view name, std::string& out, Presence presence) {
    const nlohmann::json* v = Member(name, presence);
    return v && values_->Name(*v, PointerOf(name), out);
}

bool JsonObjectReader::Vector3(std::string_view name, platform::Vector3& out, Presence presence) {
    const nlohmann::json* v = Member(name, presence);
    return v && values_->Vector3(*v, PointerOf(name), out);
}

bool JsonObjectReader::Color(std::string_view name, platform::Color& out, Presence presence) {
    const nlohmann::json* v = Member(name, presence);
    return v && values_->Color(*v, PointerOf(name), out);
}

void JsonObjectReader::Finish() const {
    if (!object_) return;
    for (const auto& [key, value] : object_->items()) {
        if (!asked_.contains(key)) values_->Problem(PointerOf(key), "unknown field");
    }
}

}  // namespace VALMOR::Core::ConfigAssets
