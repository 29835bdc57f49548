/*
 * Checks how InputScript reads JSON lines: which fields an event type needs, what frame order and
 * finger or key state a script must keep, and how a failure is reported. Text goes in through
 * ScriptFromText and files through Load; both report problems as an InputScriptError with a file,
 * a line and a problem text. A script is accepted as a whole or not at all, so the bad-line test
 * also runs frames afterwards to see that no event got through. The file tests cover missing,
 * cut-off, oversized and non-regular files.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "platform/engine/Engine.h"
#include "platform/input/InputScript.h"
#include "platform/input/InputScriptError.h"
#include "platform/input/Keyboard.h"
#include "platform/input/ScriptFromText.h"
#include "platform/input/TouchInput.h"
#include "support/ScratchDirectory.h"

namespace platform {
namespace {

// Good lines ahead of every bad one: none of them may be replayed.
constexpr const char* kGoodStart = R"({"frame":0,"finger":9,"type":"down","x":1,"y":2}
{"frame":0,"type":"key_down","key":"Space"}
)";
// Must equal the number of lines in kGoodStart, since it is added to the line each case expects.
constexpr int kGoodLines = 2;

TEST(InputScriptTest, ABadLineIsReportedWithFileLineAndProblemAndNothingIsReplayed) {
    struct Case {
        std::string lines;  // after kGoodStart
        int line;           // counted from the first line after kGoodStart
        std::string problem;
    };
    // Some cases lean on kGoodStart: finger 9 is already down and Space already held, so one more
    // down line is enough to fail. 1e300 is valid JSON but does not fit a float, so the field
    // check refuses it, while 1e999 overflows a double and fails in the parser. In the nesting
    // case the text before the brackets takes 35 columns and the object is level 1, so the first
    // bracket is level 2 at column 36 and level 65 falls at column 99. The NUL follows 39
    // characters, hence column 40.
    const std::vector<Case> cases = {
        {R"({"frame":1,"finger":0,"type":"down","x":540,"y)", 1, "invalid JSON: column"},
        {"[1,2]", 1, "expected a JSON object"},
        {R"({"frame":1,"finger":0,"x":1,"y":2})", 1, R"(missing field "type")"},
        {R"({"frame":1,"finger":0,"type":3,"x":1,"y":2})", 1, R"(field "type" must be a string)"},
        {R"({"frame":1,"finger":0,"type":"tap","x":1,"y":2})", 1, R"(unknown type "tap")"},
        {R"({"finger":0,"type":"down","x":1,"y":2})", 1, R"(missing field "frame")"},
        {R"({"frame":-1,"finger":0,"type":"down","x":1,"y":2})", 1,
         R"(field "frame" must be a whole number from 0)"},
        {R"({"frame":1.5,"finger":0,"type":"down","x":1,"y":2})", 1,
         R"(field "frame" must be a whole number from 0)"},
        {R"({"frame":1,"type":"down","x":1,"y":2})", 1, R"(missing field "finger")"},
        {R"({"frame":1,"finger":0,"type":"down","y":2})", 1, R"(missing field "x")"},
        {R"({"frame":1,"finger":0,"type":"down","x":"1","y":2})", 1, R"(field "x" must be a finite number)"},
        {R"({"frame":1,"finger":0,"type":"down","x":1e300,"y":2})", 1,
         R"(field "x" must be a finite number)"},
        {R"({"frame":1,"finger":0,"type":"down","x":1,"y":2,"z":3})", 1, R"(unknown field "z")"},
        {R"({"frame":1,"finger":0,"type":"key_down","key":"G"})", 1, R"(unknown field "finger")"},
        {R"({"frame":1,"type":"key_down","key":"g"})", 1, R"(field "key" must name a key, not "g")"},
        {R"({"frame":1,"type":"key_down"})", 1, R"(missing field "key")"},
        {"{\"frame\":5,\"finger\":0,\"type\":\"down\",\"x\":1,\"y\":2}\n"
         "{\"frame\":3,\"finger\":0,\"type\":\"up\"}",
         2, "frame 3 comes after frame 5"},
        {R"({"frame":1,"finger":1,"type":"move","x":1,"y":2})", 1, "finger 1 moves while not down"},
        {"{\"frame\":1,\"finger\":0,\"type\":\"down\",\"x\":1,\"y\":2}\n"
         "{\"frame\":2,\"finger\":0,\"type\":\"up\"}\n"
         "{\"frame\":3,\"finger\":0,\"type\":\"up\"}",
         3, "finger 0 goes up while not down"},
        {"{\"frame\":1,\"finger\":0,\"type\":\"down\",\"x\":1,\"y\":2}\n"
         "{\"frame\":1,\"finger\":0,\"type\":\"up\",\"x\":1}",
         2, R"(missing field "y")"},
        {R"({"frame":1,"finger":9,"type":"down","x":1,"y":2})", 1, "finger 9 goes down while already down"},
        {R"({"frame":1,"type":"key_up","key":"G"})", 1, "key G goes up while not held"},
        {R"({"frame":1,"type":"key_down","key":"Space"})", 1, "key Space goes down while already held"},
        {"\n  \n{\"frame\":1", 3, "invalid JSON"},  // blank lines still count
        {R"({"frame":1,"finger":0,"type":"down","x":1e999,"y":2})", 1,
         "invalid JSON: number overflow parsing '1e999'"},
        // A value is named by its type, never printed: printing one recurses once per level.
        {R"({"frame":1,"type":"key_down","key":["G"]})", 1, R"(field "key" must be a string, found array)"},
        {R"({"frame":1,"type":"key_down","key":{"name":"G"}})", 1,
         R"(field "key" must be a string, found object)"},
        {R"({"frame":1,"type":"key_down","key":7})", 1, R"(field "key" must be a string, found number)"},
        {R"({"frame":1,"type":"key_down","key":)" + std::string(100000, '[') + std::string(100000, ']') + "}",
         1, "nesting deeper than 64 levels at column 99"},
        {std::string(R"({"frame":1,"type":"key_down","key":"G"})") + '\0' + "tail", 1,
         "a NUL byte at column 40"},
        // Text quoted from the script is cut short, whatever its length.
        {R"({"frame":1,"finger":0,"type":")" + std::string(100000, 't') + R"(","x":1,"y":2})", 1,
         R"(unknown type "tttttttttttttttttttttttttttttttttttttttt"... (100000 bytes))"},
        {R"({"frame":1,"finger":0,"type":"down","x":1,"y":2,")" + std::string(100000, 'z') + R"(":3})", 1,
         R"(unknown field "zzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzz"... (100000 bytes))"},
        {R"({"frame":1,"type":"key_down","key":")" + std::string(100000, 'k') + R"("})", 1,
         R"(field "key" must name a key, not "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk"... (100000 bytes))"},
    };
    for (const Case& c : cases) {
        Engine engine;
        try {
            // The script is built before Play is entered, so a throw while parsing leaves the
            // engine with nothing to play.
            engine.touch().Play(ScriptFromText(kGoodStart + c.lines, "bad.jsonl"));
            ADD_FAILURE() << "accepted: " << c.lines;
        } catch (const InputScriptError& e) {
            EXPECT_EQ(e.file(), "bad.jsonl") << c.lines;
            // For the case that starts with two blank lines this is 2 + 3 = 5.
            EXPECT_EQ(e.line(), kGoodLines + c.line) << c.lines;
            // Looks for a part of the text, so a case can leave out details such as what the
            // parser says after the column.
            EXPECT_NE(e.problem().find(c.problem), std::string::npos)
                << e.problem() << " | wanted " << c.problem;
            EXPECT_EQ(std::string(e.what()), fmt::format("bad.jsonl:{}: {}", e.line(), e.problem()));
            EXPECT_LT(e.problem().size(), 300u) << "a message quotes the script only in part";
        }
        // The good lines are for frame 0, so the first of these frames would already show finger 9
        // and Space if they had been played.
        for (int i = 0; i < 5; ++i) engine.Frame(1.0 / 60.0);
        EXPECT_TRUE(engine.touch().fingers().empty()) << c.lines;
        EXPECT_FALSE(engine.keyboard().GetKey(Key::Space)) << c.lines;
    }
}

TEST(InputScriptTest, ReadsEveryKindOfLine) {
    // The first line ends in CRLF, the second is blank, the third has its fields in another order
    // and the last has no newline; none of this may count as an error.
    const InputScript script = ScriptFromText(
        "{\"frame\":0,\"finger\":2,\"type\":\"down\",\"x\":540.25,\"y\":600}\r\n"
        "\n"
        "{\"y\":610,\"x\":541,\"type\":\"move\",\"finger\":2,\"frame\":0}\n"
        "{\"frame\":4,\"finger\":2,\"type\":\"up\"}\n"
        "{\"frame\":4,\"type\":\"key_down\",\"key\":\"Escape\"}\n"
        "{\"frame\":9,\"type\":\"key_up\",\"key\":\"Escape\"}");
    const auto& entries = script.entries();
    // Six lines give five entries, because the blank one is skipped.
    ASSERT_EQ(entries.size(), 5u);
    EXPECT_EQ(entries[0].frame, 0);
    EXPECT_EQ(entries[0].event.type, InputEvent::Type::FingerDown);
    EXPECT_EQ(entries[0].event.finger, 2);
    EXPECT_FLOAT_EQ(entries[0].event.position.x, 540.25f);
    EXPECT_FLOAT_EQ(entries[0].event.position.y, 600.0f);
    EXPECT_EQ(entries[1].event.type, InputEvent::Type::FingerMove);
    EXPECT_FLOAT_EQ(entries[1].event.position.y, 610.0f);
    EXPECT_EQ(entries[2].frame, 4);
    EXPECT_EQ(entries[2].event.type, InputEvent::Type::FingerUp);
    // An up may leave out both coordinates, which this flag records; giving x alone is an error,
    // as the bad-line cases show.
    EXPECT_FALSE(entries[2].event.hasPosition);
    EXPECT_EQ(entries[3].event.type, InputEvent::Type::KeyDown);
    EXPECT_EQ(entries[3].event.key, Key::Escape);
    EXPECT_EQ(entries[4].event.type, InputEvent::Type::KeyUp);
    EXPECT_EQ(entries[4].frame, 9);
}

TEST(InputScriptTest, LoadNamesTheFileInItsReports) {
    ScratchDirectory dir;
    const auto missing = dir / "missing.jsonl";
    try {
        InputScript::Load(missing);
        ADD_FAILURE() << "a missing file was accepted";
    } catch (const InputScriptError& e) {
        EXPECT_EQ(e.line(), 0);
        EXPECT_EQ(std::string(e.what()), missing.string() + ": no such file");
    }

    const auto truncated = dir / "truncated.jsonl";
    // The temporary stream closes at the end of the statement, so the text is written out before
    // Load opens the file.
    std::ofstream(truncated)
        << "{\"frame\":0,\"finger\":0,\"type\":\"down\",\"x\":1,\"y\":2}\n{\"frame\":3,\"fin";
    try {
        InputScript::Load(truncated);
        ADD_FAILURE() << "a truncated file was accepted";
    } catch (const InputScriptError& e) {
        EXPECT_EQ(e.file(), truncated.string());
        EXPECT_EQ(e.line(), 2);
    }

    // An unterminated string: the parser's message would quote all of it.
    const auto unterminated = dir / "unterminated.jsonl";
    // This writes 1 << 20 = 1048576 characters with no closing quote; the bound of 300 below shows
    // that the message does not carry them along.
    std::ofstream(unterminated) << "{\"frame\":0,\"type\":\"" << std::string(1 << 20, 'x');
    try {
        InputScript::Load(unterminated);
        ADD_FAILURE() << "an unterminated string was accepted";
    } catch (const InputScriptError& e) {
        EXPECT_EQ(e.line(), 1);
        EXPECT_NE(e.problem().find("invalid JSON: column"), std::string::npos) << e.problem();
        EXPECT_LT(e.problem().size(), 300u);
    }

    const auto good = dir / "good.jsonl";
    std::ofstream(good) << "{\"frame\":0,\"finger\":0,\"type\":\"down\",\"x\":1,\"y\":2}\n";
    EXPECT_EQ(InputScript::Load(good).entries().size(), 1u);
}

TEST(InputScriptTest, LoadRefusesWhatIsNotAScriptFileBeforeReadingIt) {
    ScratchDirectory dir;
    struct Case {
        const char* name;
        // Returns void because ASSERT_EQ can only be used in such a function. A failed assertion
        // ends this callable alone, and Load still runs after it.
        std::function<void(const std::filesystem::path&)> make;
        std::string problem;
    };
    const std::vector<Case> cases = {
        // Sparse: the size alone refuses it, nothing is read.
        {"TooBig",
         [](const std::filesystem::path& file) {
             // The braces make this a temporary that creates an empty file; with parentheses the
             // statement would declare a variable named file.
             std::ofstream{file};
             // The file becomes one byte longer than the limit of 64 * 1024 * 1024 = 67108864.
             std::filesystem::resize_file(file, InputScript::kMaxFileBytes + 1);
         },
         "too big: 67108865 bytes, the limit is 67108864"},
        {"Directory", [](const std::filesystem::path& file) { std::filesystem::create_directory(file); },
         "not a regular file"},
        // Reading a FIFO with no writer would wait for ever.
        {"Fifo", [](const std::filesystem::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); },
         "not a regular file"},
    };
    for (const Case& c : cases) {
        const auto file = dir / c.name;
        c.make(file);
        try {
            InputScript::Load(file);
            ADD_FAILURE() << c.name << " was accepted";
        } catch (const InputScriptError& e) {
            // The whole text is compared, so these failures must be reported without a line
            // number.
            EXPECT_EQ(std::string(e.what()), file.string() + ": " + c.problem) << c.name;
        }
    }
}

}  // namespace
}  // namespace platform
