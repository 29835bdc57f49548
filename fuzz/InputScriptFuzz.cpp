// libFuzzer target for input scripts. The input is the script file, read from a real file as --input
// reads it. Whatever the text, reading gives a script or throws InputScriptError naming the file and
// one of its lines; nothing else may escape. A script that reads keeps its frames in order, and its
// events, recorded again, must make a script that reads back the same.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "ScratchFile.h"
#include "platform/input/InputEvent.h"
#include "platform/input/InputRecorder.h"
#include "platform/input/InputScript.h"
#include "platform/input/InputScriptError.h"

namespace {

using platform::InputEvent;
using platform::InputScript;

// Recording takes one call per frame, so only scripts up to this frame are recorded again.
constexpr int kMaxRecordedFrame = 1 << 12;

[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "fuzz: %s\n", what.c_str());
    std::abort();
}

int LineCount(const std::uint8_t* data, std::size_t size) {
    int lines = 1;
    for (std::size_t i = 0; i < size; ++i) lines += data[i] == '\n';
    return lines;
}

bool SameEvent(const InputEvent& a, const InputEvent& b) {
    if (a.type != b.type) return false;
    if (!a.IsFinger()) return a.key == b.key;
    if (a.finger != b.finger || a.hasPosition != b.hasPosition) return false;
    return !a.hasPosition || a.position == b.position;
}

void CheckRecordsBack(const InputScript& script) {
    const auto& entries = script.entries();
    for (std::size_t i = 1; i < entries.size(); ++i) {
        if (entries[i].frame < entries[i - 1].frame) Fail("the script's frames go backwards");
    }
    if (entries.empty() || entries.back().frame > kMaxRecordedFrame) return;

    std::ostringstream recorded;
    platform::InputRecorder recorder(recorded);
    std::vector<InputEvent> events;
    std::size_t next = 0;
    // One call a frame, frames without events included: the recorder counts frames by its calls.
    for (int frame = 0; next < entries.size(); ++frame) {
        events.clear();
        while (next < entries.size() && entries[next].frame == frame) events.push_back(entries[next++].event);
        recorder.RecordFrame(events);
    }
    std::istringstream in(recorded.str());
    InputScript again;
    try {
        again = InputScript::Parse(in, "recorded");
    } catch (const platform::InputScriptError& e) {
        Fail(std::string("the recorded script is refused: ") + e.what() + "\n" + recorded.str());
    }
    if (again.entries().size() != entries.size()) Fail("recording lost or added events:\n" + recorded.str());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (again.entries()[i].frame != entries[i].frame ||
            !SameEvent(again.entries()[i].event, entries[i].event)) {
            Fail("recording changed an event:\n" + recorded.str());
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const ScratchFile scratch("input.jsonl");
    scratch.Write(data, size);

    InputScript script;
    try {
        script = InputScript::Load(scratch.Path());
    } catch (const platform::InputScriptError& e) {
        if (e.file() != scratch.Path().string())
            Fail(std::string("the error names another file: ") + e.what());
        if (e.line() < 0 || e.line() > LineCount(data, size)) {
            Fail(std::string("the error names a line outside the file: ") + e.what());
        }
        if (e.problem().empty()) Fail(std::string("the error says no problem: ") + e.what());
        return 0;
    }
    CheckRecordsBack(script);
    return 0;
}
