/*
 * Turns JSON-lines text into checked script entries. Load and Parse both bring the whole text into
 * memory and hand it to FromText, which cuts it into lines and gives each non-blank one to a
 * single ScriptReader. The reader carries the fingers down, the keys held and the latest frame
 * from line to line, so lines must reach it once each and in file order. The first fault throws
 * InputScriptError through FromText, and the half-built script goes with it.
 */
#include "platform/input/InputScript.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <cfloat>
#include <climits>
#include <cmath>
#include <iterator>
#include <set>
#include <span>
#include <string_view>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/input/InputScriptError.h"
#include "platform/io/OutsideJson.h"
#include "platform/io/TextFile.h"

namespace platform {

namespace {

using nlohmann::json;

// The fields a line may have. Which of them it must have is decided by the Require calls, so a
// finger up can lack x and y and still match this list.
constexpr std::array<std::string_view, 5> kFingerFields = {"frame", "type", "finger", "x", "y"};
constexpr std::array<std::string_view, 3> kKeyFields = {"frame", "type", "key"};

// A script text quoted into a message: as JSON, cut after this many bytes, so a line of megabytes
// never becomes a message of megabytes.
constexpr std::size_t kMaxQuotedBytes = 40;

std::string Quoted(std::string_view text) {
    // A 50-byte name shows its first 40 bytes in quotes, then "... (50 bytes)"; the size is that
    // of the whole text, before escaping.
    const bool cut = text.size() > kMaxQuotedBytes;
    // A cut through a UTF-8 sequence shows as U+FFFD.
    const std::string quoted = json(std::string(text.substr(0, kMaxQuotedBytes)))
                                   .dump(-1, ' ', false, json::error_handler_t::replace);
    return cut ? fmt::format("{}... ({} bytes)", quoted, text.size()) : quoted;
}

// Reads lines in order and checks each against the state the lines before it left: which fingers
// are down, which keys are held, the latest frame.
class ScriptReader {
public:
    explicit ScriptReader(const std::string& source) : source_(source) {}

    // The order matters: the precheck guards the parser, the type picks the field list and the
    // reading method, and only then are the values checked against the state.
    InputScript::Entry Read(std::string_view text, int line) {
        line_ = line;
        if (const auto fault = OutsideJson::Precheck(text)) {
            // Offsets count from 0 and columns from 1, so a fault at offset 7 is reported at
            // column 8.
            Fail(fmt::format("{} at column {}", fault->what, fault->offset + 1));
        }
        json object;
        try {
            object = json::parse(text);
        } catch (const json::exception& e) {
            Fail(fmt::format("invalid JSON: {}", ParseErrorDetail(e)));
        }
        if (!object.is_object()) Fail("expected a JSON object");

        InputScript::Entry entry;
        entry.event.type = ReadType(object);
        const bool finger = entry.event.IsFinger();
        RefuseUnknownFields(object, finger ? std::span<const std::string_view>(kFingerFields) : kKeyFields);

        entry.frame = ReadCount(object, "frame");
        // Equal frames pass, since several events can share one. lastFrame_ starts at 0 and
        // ReadCount refuses negative numbers, so the first line cannot fail here.
        if (entry.frame < lastFrame_) {
            Fail(fmt::format("frame {} comes after frame {}", entry.frame, lastFrame_));
        }
        lastFrame_ = entry.frame;

        if (finger) {
            ReadFinger(object, entry.event);
        } else {
            ReadKey(object, entry.event);
        }
        return entry;
    }

private:
    // Being noreturn lets callers go on as if the check had passed, as Require does when it
    // dereferences the iterator after its test.
    [[noreturn]] void Fail(std::string problem) const {
        throw InputScriptError(source_, line_, std::move(problem));
    }

    // nlohmann's message counts lines and columns within the one line it was given; keep the column.
    static std::string ParseErrorDetail(const json::exception& e) {
        const std::string text = OutsideJson::ParseErrorText(e.what());
        const std::size_t column = text.find("column");
        return column == std::string::npos ? text : text.substr(column);
    }

    // The reference points into `object` and is good only as long as that is.
    const json& Require(const json& object, const char* field) const {
        const auto it = object.find(field);
        if (it == object.end()) Fail(fmt::format("missing field \"{}\"", field));
        return *it;
    }

    InputEvent::Type ReadType(const json& object) const {
        const json& value = Require(object, "type");
        if (!value.is_string()) Fail("field \"type\" must be a string");
        const auto type = InputEventTypeFromName(value.get_ref<const std::string&>());
        if (!type) Fail(fmt::format("unknown type {}", Quoted(value.get_ref<const std::string&>())));
        return *type;
    }

    void RefuseUnknownFields(const json& object, std::span<const std::string_view> allowed) const {
        for (const auto& item : object.items()) {
            if (std::find(allowed.begin(), allowed.end(), item.key()) == allowed.end()) {
                Fail(fmt::format("unknown field {}", Quoted(item.key())));
            }
        }
    }

    int ReadCount(const json& object, const char* field) const {
        const json& value = Require(object, field);
        // nlohmann stores -1 as signed and 3.0 as floating point, so both are refused. The
        // comparison is made in 64 bits before narrowing: 2147483647 passes, 2147483648 does not.
        if (!value.is_number_unsigned() || value.get<std::uint64_t>() > static_cast<std::uint64_t>(INT_MAX)) {
            Fail(fmt::format("field \"{}\" must be a whole number from 0", field));
        }
        return value.get<int>();
    }

    float ReadCoordinate(const json& object, const char* field) const {
        const json& value = Require(object, field);
        // NAN stands in for a value that is not a number, so the one test below refuses both
        // cases. A value such as 1e39 is finite as a double but too large for a float, so it must
        // be refused before the cast.
        const double coordinate = value.is_number() ? value.get<double>() : NAN;
        if (!std::isfinite(coordinate) || std::abs(coordinate) > FLT_MAX) {
            Fail(fmt::format("field \"{}\" must be a finite number", field));
        }
        return static_cast<float>(coordinate);
    }

    void ReadFinger(const json& object, InputEvent& event) {
        event.finger = ReadCount(object, "finger");
        // An up may leave out the position, but not half of it.
        event.hasPosition =
            event.type != InputEvent::Type::FingerUp || object.contains("x") || object.contains("y");
        // An up with only x arrives here with hasPosition set and fails on the missing y.
        if (event.hasPosition) event.position = {ReadCoordinate(object, "x"), ReadCoordinate(object, "y")};

        // Looked up before the switch changes the set, so each case judges the state left by
        // earlier lines.
        const bool down = fingersDown_.contains(event.finger);
        switch (event.type) {
            case InputEvent::Type::FingerDown:
                if (down) Fail(fmt::format("finger {} goes down while already down", event.finger));
                fingersDown_.insert(event.finger);
                break;
            case InputEvent::Type::FingerMove:
                if (!down) Fail(fmt::format("finger {} moves while not down", event.finger));
                break;
            // Whatever is neither a down nor a move is treated as an up.
            default:
                if (!down) Fail(fmt::format("finger {} goes up while not down", event.finger));
                fingersDown_.erase(event.finger);
                break;
        }
    }

    void ReadKey(const json& object, InputEvent& event) {
        const json& value = Require(object, "key");
        // Named by its type, never printed: a value can nest as deep as the line is long.
        if (!value.is_string())
            Fail(fmt::format("field \"key\" must be a string, found {}", value.type_name()));
        const std::string& name = value.get_ref<const std::string&>();
        const auto key = KeyFromName(name);
        if (!key) Fail(fmt::format("field \"key\" must name a key, not {}", Quoted(name)));
        event.key = *key;

        const std::size_t index = static_cast<std::size_t>(*key);
        const bool pressing = event.type == InputEvent::Type::KeyDown;
        // The event must change the key's state: a down with the bit set or an up with it clear is
        // refused. All bits start clear, so a script cannot open with the up of a key.
        if (keysHeld_[index] == pressing) {
            Fail(fmt::format("key {} goes {} while {}", KeyName(*key), pressing ? "down" : "up",
                             pressing ? "already held" : "not held"));
        }
        keysHeld_[index] = pressing;
    }

    // A reference, so the string passed to the constructor must outlive the reader; in FromText it
    // is the caller's.
    const std::string& source_;
    int line_ = 0;
    int lastFrame_ = 0;
    // A set rather than a bitset, because a finger id can be any int from 0 up, while key indices
    // stay below kKeyCount.
    std::set<int> fingersDown_;
    std::bitset<kKeyCount> keysHeld_;
};

// Empty text counts as blank too.
bool IsBlank(std::string_view text) {
    return text.find_first_not_of(" \t\r") == std::string_view::npos;
}

}  // namespace

InputScript InputScript::Load(const std::filesystem::path& file) {
    const TextFile::Result read = TextFile::Read(file, kMaxFileBytes);
    if (read.status != TextFile::Status::Read) throw InputScriptError(file.string(), 0, read.problem);
    return FromText(read.text, file.string());
}

InputScript InputScript::Parse(std::istream& in, const std::string& source) {
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) throw InputScriptError(source, 0, "cannot read the file");
    return FromText(text, source);
}

InputScript InputScript::FromText(std::string_view text, const std::string& source) {
    InputScript script;
    ScriptReader reader(source);
    int line = 1;
    // The line number advances for blank lines too, so reported numbers match the file.
    for (std::size_t start = 0; start < text.size(); ++line) {
        // Without a final newline, find gives npos and min turns it into the text's size. For
        // "a\nb" the starts are 0, 2 and then 4, which is past the size of 3 and ends the loop.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        std::string_view content = text.substr(start, end - start);
        // Drops the CR of a CRLF ending, so columns and content are the same for both kinds of
        // line ending.
        if (content.ends_with('\r')) content.remove_suffix(1);
        if (!IsBlank(content)) script.entries_.push_back(reader.Read(content, line));
        start = end + 1;
    }
    return script;
}

}  // namespace platform
