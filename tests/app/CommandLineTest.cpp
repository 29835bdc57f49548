/*
 * Runs argument lists through CommandLine::Parse and checks which of its two answers comes back:
 * LaunchOptions, or an Exit with a code and a text. Most checks are tables of cases. Accepted
 * lines are compared through Describe, which turns the options into one string; refused ones must
 * match code 2 and their message to the letter. The refused cases are built by one function per
 * group of flags and joined in AllRefusedCases. Window sizes, the diagnostic keys, and help and
 * version have tests of their own at the end.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include <fmt/format.h>

namespace app {
namespace {

// Puts the program's name in front, as main's argv has it, so cases list only what follows. The
// pointers borrow from `args`, which must live until Parse returns. There is no null entry after
// the last argument, so the count alone bounds the array.
CommandLine::Result Parse(const std::vector<std::string>& args) {
    std::vector<const char*> argv{"hoops"};
    for (const std::string& arg : args) argv.push_back(arg.c_str());
    return CommandLine::Parse(static_cast<int>(argv.size()), argv.data());
}

// An unset value shows as "-". Paths are put in quotes, so an unset path, an empty one and one
// named "-" all look different.
template <typename T>
std::string Optional(const std::optional<T>& value) {
    if (!value) return "-";
    if constexpr (std::is_same_v<T, std::filesystem::path>) {
        return fmt::format("\"{}\"", value->string());
    } else {
        // Numbers take fmt's shortest form, on which the expected texts rest: 1e-3 shows as 0.001
        // and 100000 seconds as 100000, without a trailing ".0".
        return fmt::format("{}", *value);
    }
}

// Every field, so that a case shows all it got at once.
std::string Describe(const LaunchOptions& o) {
    // The order and spelling here are repeated in kDefaults and in each accepted case, so a change
    // to this format means changing them all. The window size and the diagnostic keys are not in
    // the text; the tests for them read the options directly.
    return fmt::format(
        "headless={} seconds={} data={} content={} seed={} start={} input={} record={} validate={} levels={} "
        "summary={} autoplay={} scene={} screenshot={} at={}",
        o.headless, Optional(o.seconds), Optional(o.dataDir), Optional(o.contentDir), o.seed,
        Optional(o.startLevel), Optional(o.inputScript), Optional(o.recordScript), o.validate,
        Optional(o.levels), o.summary, Optional(o.autoplay), o.scene.value_or("-"), Optional(o.screenshot),
        Optional(o.screenshotAt));
}

// One command line that must parse, and the options it must give.
struct AcceptedCase {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores and
    // must be unique within its suite.
    const char* name;
    std::vector<std::string> args;
    std::string options;  // Describe() of what the parse must give
};

// GoogleTest finds this by the argument's type, so it has to stand in the same namespace as the
// struct. Without it a failing case would be printed as raw bytes.
void PrintTo(const AcceptedCase& c, std::ostream* out) {
    *out << c.name;
}

class CommandLineAccepts : public ::testing::TestWithParam<AcceptedCase> {};

TEST_P(CommandLineAccepts, GivesTheOptions) {
    const CommandLine::Result result = Parse(GetParam().args);
    // A refusal is reported with its own text here; std::get below would only throw
    // std::bad_variant_access. FAIL also leaves the test.
    if (const auto* exit = std::get_if<CommandLine::Exit>(&result)) {
        FAIL() << "exit " << exit->code << ": " << exit->text;
    }
    EXPECT_EQ(Describe(std::get<LaunchOptions>(result)), GetParam().options);
}

// What an empty command line gives. The other cases write out the whole text, so a flag that also
// touched a field it should not would fail its case.
constexpr const char* kDefaults =
    "headless=false seconds=- data=- content=- seed=1 start=- input=- record=- validate=false levels=- "
    "summary=false autoplay=- scene=- screenshot=- at=-";

// The largest accepted values have their partners among the refused cases: 100000 seconds pass and
// 100000.01 do not, seed 4294967295 passes and 4294967296 does not. A bare --autoplay means skill
// 1, while --autoplay=0 is a set value and shows as 0, not as "-".
INSTANTIATE_TEST_SUITE_P(
    Arguments, CommandLineAccepts,
    ::testing::Values(
        AcceptedCase{"Nothing", {}, kDefaults},
        AcceptedCase{"HeadlessRun",
                     {"--headless", "--seconds", "3"},
                     "headless=true seconds=3 data=- content=- seed=1 start=- input=- record=- "
                     "validate=false levels=- summary=false autoplay=- scene=- screenshot=- at=-"},
        AcceptedCase{"SecondsWithEquals",
                     {"--seconds=2.5"},
                     "headless=false seconds=2.5 data=- content=- seed=1 start=- input=- record=- "
                     "validate=false levels=- summary=false autoplay=- scene=- screenshot=- at=-"},
        AcceptedCase{"SecondsInExponentForm",
                     {"--seconds", "1e-3"},
                     "headless=false seconds=0.001 data=- content=- seed=1 start=- input=- record=- "
                     "validate=false levels=- summary=false autoplay=- scene=- screenshot=- at=-"},
        AcceptedCase{"SecondsAtTheLimit",
                     {"--seconds", "100000"},
                     "headless=false seconds=100000 data=- content=- seed=1 start=- input=- record=- "
                     "validate=false levels=- summary=false autoplay=- scene=- screenshot=- at=-"},
        AcceptedCase{"SeedZero",
                     {"--seed", "0"},
                     "headless=false seconds=- data=- content=- seed=0 start=- input=- record=- "
                     "validate=false levels=- summary=false autoplay=- scene=- screenshot=- at=-"},
        AcceptedCase{"SeedLargest",
                     {"--seed", "4294967295"},
                     "headless=false seconds=- data=- content=- seed=4294967295 start=- input=- record=- "
                     "validate=false levels=- summary=false autoplay=- scene=- screenshot=- at=-"},
        // Decimal, never octal.
        AcceptedCase{"SeedWithLeadingZero",
                     {"--seed", "010"},
                     "headless=false seconds=- data=- content=- seed=10 start=- input=- record=- "
                     "validate=false levels=- summary=false autoplay=- scene=- screenshot=- at=-"},
        AcceptedCase{"StartLevelFirst",
                     {"--start-level", "1"},
                     "headless=false seconds=- data=- content=- seed=1 start=1 input=- record=- "
                     "validate=false levels=- summary=false autoplay=- scene=- screenshot=- at=-"},
        AcceptedCase{"StartLevelLargest",
                     {"--start-level", "1000000"},
                     "headless=false seconds=- data=- content=- seed=1 start=1000000 input=- record=- "
                     "validate=false levels=- summary=false autoplay=- scene=- screenshot=- at=-"},
        AcceptedCase{"Files",
                     {"--data-dir", "d", "--content", "c", "--input", "in.jsonl", "--record", "out.jsonl"},
                     "headless=false seconds=- data=\"d\" content=\"c\" seed=1 start=- input=\"in.jsonl\" "
                     "record=\"out.jsonl\" validate=false levels=- summary=false autoplay=- scene=- "
                     "screenshot=- at=-"},
        AcceptedCase{
            "LevelsAndSummary",
            {"--headless", "--levels", "5", "--summary"},
            "headless=true seconds=- data=- content=- seed=1 start=- input=- record=- validate=false "
            "levels=5 summary=true autoplay=- scene=- screenshot=- at=-"},
        AcceptedCase{
            "LevelsLargest",
            {"--levels=100000"},
            "headless=false seconds=- data=- content=- seed=1 start=- input=- record=- validate=false "
            "levels=100000 summary=false autoplay=- scene=- screenshot=- at=-"},
        AcceptedCase{
            "AutoplayPerfect",
            {"--autoplay"},
            "headless=false seconds=- data=- content=- seed=1 start=- input=- record=- validate=false "
            "levels=- summary=false autoplay=1 scene=- screenshot=- at=-"},
        AcceptedCase{
            "AutoplaySkill",
            {"--autoplay=0.25"},
            "headless=false seconds=- data=- content=- seed=1 start=- input=- record=- validate=false "
            "levels=- summary=false autoplay=0.25 scene=- screenshot=- at=-"},
        AcceptedCase{
            "AutoplayHopeless",
            {"--autoplay=0"},
            "headless=false seconds=- data=- content=- seed=1 start=- input=- record=- validate=false "
            "levels=- summary=false autoplay=0 scene=- screenshot=- at=-"},
        AcceptedCase{
            "ThrowScene",
            {"--headless", "--scene", "throw"},
            "headless=true seconds=- data=- content=- seed=1 start=- input=- record=- validate=false "
            "levels=- summary=false autoplay=- scene=throw screenshot=- at=-"},
        AcceptedCase{
            "Screenshot",
            {"--screenshot", "shot.png", "--at", "2.5", "--autoplay"},
            "headless=false seconds=- data=- content=- seed=1 start=- input=- record=- validate=false "
            "levels=- summary=false autoplay=1 scene=- screenshot=\"shot.png\" at=2.5"},
        AcceptedCase{"Validate",
                     {"--validate", "--content", "c"},
                     "headless=false seconds=- data=- content=\"c\" seed=1 start=- input=- record=- "
                     "validate=true levels=- summary=false autoplay=- scene=- screenshot=- at=-"}),
    [](const ::testing::TestParamInfo<AcceptedCase>& info) { return std::string(info.param.name); });

// One command line that must be turned down, with the message it must give.
struct RefusedCase {
    // A std::string, unlike the name in AcceptedCase, because LevelNumberCases puts its names
    // together at run time.
    std::string name;
    std::vector<std::string> args;
    std::string message;  // the first line of the text, exactly
};

void PrintTo(const RefusedCase& c, std::ostream* out) {
    *out << c.name;
}

class CommandLineRefuses : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(CommandLineRefuses, WithCodeTwoAndTheMessage) {
    const CommandLine::Result result = Parse(GetParam().args);
    const auto* exit = std::get_if<CommandLine::Exit>(&result);
    // The text after << is evaluated only when the assertion fails, which is when the result does
    // hold LaunchOptions, so the std::get there does not throw. ASSERT rather than EXPECT, as the
    // next lines follow the pointer.
    ASSERT_NE(exit, nullptr) << "accepted: " << Describe(std::get<LaunchOptions>(result));
    EXPECT_EQ(exit->code, 2);
    // The whole text is compared, so anything after the hint, even a final newline, would fail.
    EXPECT_EQ(exit->text, GetParam().message + "\nRun 'hoops --help' for the options.");
}

// Two groups for two messages. The first holds what is not a finite number above 0 in plain
// decimal form, including spellings that C's strtod would take: "nan", "0x10", "+3" and " 3". The
// second holds proper numbers that are merely too large.
std::vector<RefusedCase> SecondsCases() {
    std::vector<RefusedCase> cases;
    // 1e400 belongs here and not with the too large ones below, because it does not fit a double
    // and so never becomes a finite number. "-0" is here because zero, whatever its sign, is not
    // above 0.
    for (auto [name, text] : std::vector<std::pair<const char*, std::string>>{
             {"SecondsNan", "nan"},
             {"SecondsNanUpperCase", "NAN"},
             {"SecondsInf", "inf"},
             {"SecondsInfinity", "infinity"},
             {"SecondsMinusInf", "-inf"},
             {"SecondsZero", "0"},
             {"SecondsMinusZero", "-0"},
             {"SecondsNegative", "-1"},
             {"SecondsTiniestNegative", "-1e-300"},
             {"SecondsBeyondDouble", "1e400"},
             {"SecondsTrailingGarbage", "3x"},
             {"SecondsTrailingSpace", "3 "},
             {"SecondsLeadingSpace", " 3"},
             {"SecondsHex", "0x10"},
             {"SecondsHexFloat", "0x1p3"},
             {"SecondsMinusHex", "-0x1p3"},
             {"SecondsPlus", "+3"},
             {"SecondsTwoSigns", "--3"},
             {"SecondsSpaceAfterSign", "- 3"},
             {"SecondsWord", "three"},
             {"SecondsEmpty", ""},
         }) {
        cases.push_back(
            {name,
             {"--seconds", text},
             "hoops: --seconds: expected a finite number of seconds above 0, got \"" + text + "\""});
    }
    // 1e300 and the largest double are finite, so they get past the first check and must meet the
    // limit of 100000 instead.
    for (auto [name, text] : std::vector<std::pair<const char*, std::string>>{
             {"SecondsJustAboveTheLimit", "100000.01"},
             {"SecondsHuge", "1e300"},
             {"SecondsLargestDouble", "1.7976931348623157e308"},
         }) {
        cases.push_back(
            {name,
             {"--seconds", text},
             "hoops: --seconds: expected at most 100000 seconds of game time, got \"" + text + "\""});
    }
    return cases;
}

// --at reads its seconds as --seconds does.
std::vector<RefusedCase> ScreenshotCases() {
    std::vector<RefusedCase> cases;
    // The valid half that the --at cases start from, so that only the time is wrong in them.
    const std::vector<std::string> shot{"--screenshot", "s.png"};
    for (auto [name, text, expected] : std::vector<std::tuple<const char*, std::string, std::string>>{
             {"AtNan", "nan", "expected a finite number of seconds above 0"},
             {"AtInf", "inf", "expected a finite number of seconds above 0"},
             {"AtZero", "0", "expected a finite number of seconds above 0"},
             {"AtNegative", "-2", "expected a finite number of seconds above 0"},
             {"AtGarbage", "1s", "expected a finite number of seconds above 0"},
             {"AtHuge", "1e300", "expected at most 100000 seconds of game time"},
         }) {
        // A copy for each case; adding to `shot` itself would pile up the --at values of earlier
        // rounds.
        std::vector<std::string> args = shot;
        args.insert(args.end(), {"--at", text});
        cases.push_back({name, args, "hoops: --at: " + expected + ", got \"" + text + "\""});
    }
    // Neither flag works alone, and each refusal names the one that is missing.
    cases.push_back({"ScreenshotWithoutAt", shot, "hoops: --screenshot needs --at S"});
    cases.push_back({"AtWithoutScreenshot", {"--at", "1"}, "hoops: --at needs --screenshot FILE"});
    // Both screenshot flags and a run length are given, so the clash with --headless is the only
    // thing left to complain about.
    cases.push_back({"ScreenshotHeadless",
                     {"--headless", "--seconds", "3", "--screenshot", "s.png", "--at", "1"},
                     "hoops: --screenshot needs the window, not --headless"});
    cases.push_back({"ScreenshotEmpty",
                     {"--screenshot", "", "--at", "1"},
                     "hoops: --screenshot: expected a file name, got \"\""});
    return cases;
}

// Seeds fill an unsigned 32-bit range, so 4294967296, which is 2 to the power 32, is the first one
// too many, and the 23 digits of SeedHuge do not fit 64 bits either. -1 must be refused and not
// wrap round to 4294967295. Unlike --seconds, a seed takes no exponent: "1e3" is refused.
std::vector<RefusedCase> SeedCases() {
    std::vector<RefusedCase> cases;
    for (auto [name, text] : std::vector<std::pair<const char*, std::string>>{
             {"SeedNegative", "-1"},
             {"SeedOneTooLarge", "4294967296"},
             {"SeedHuge", "99999999999999999999999"},
             {"SeedFraction", "1.5"},
             {"SeedExponent", "1e3"},
             {"SeedHex", "0x10"},
             {"SeedNan", "nan"},
             {"SeedTrailingGarbage", "12abc"},
             {"SeedPlus", "+5"},
             {"SeedEmpty", ""},
         }) {
        cases.push_back(
            {name,
             {"--seed", text},
             "hoops: --seed: expected a whole number from 0 to 4294967295, got \"" + text + "\""});
    }
    return cases;
}

// --start-level and --levels take the same kind of number: a whole one from 1 to `largest`.
std::vector<RefusedCase> LevelNumberCases(const char* prefix, const std::string& flag, int largest,
                                          const std::string& expected) {
    // The bound is tested from `largest` itself: 1000000 gives the case "1000001". The sum is done
    // in int, so `largest` must stay below the largest int. 2147483648 is one above what a 32-bit
    // int holds and must get the same message, not a wrapped value.
    std::vector<RefusedCase> cases;
    for (auto [name, text] : std::vector<std::pair<std::string, std::string>>{
             {"Zero", "0"},
             {"Negative", "-5"},
             {"OneTooLarge", std::to_string(largest + 1)},
             {"BeyondInt", "2147483648"},
             {"Fraction", "2.5"},
             {"Exponent", "1e3"},
             {"TrailingGarbage", "2x"},
             {"Empty", ""},
         }) {
        // The prefix keeps the names apart, since both flags run through the same list:
        // "StartLevelZero" and "LevelsZero".
        cases.push_back(
            {prefix + name, {flag, text}, "hoops: " + flag + ": " + expected + ", got \"" + text + "\""});
    }
    return cases;
}

// Cases that need no table of their own. A skill may be 0, unlike a number of seconds, but follows
// the same strict spelling: "0x0.8" would be 0.5 as a C hex float and is still refused. In
// TwoBadNumbers --seed comes first on the command line, yet --seconds is the one reported.
std::vector<RefusedCase> OtherCases() {
    return {
        {"AutoplayAboveOne",
         {"--autoplay=1.5"},
         "hoops: --autoplay: expected a skill from 0 to 1, got \"1.5\""},
        {"AutoplayNegative",
         {"--autoplay=-0.1"},
         "hoops: --autoplay: expected a skill from 0 to 1, got \"-0.1\""},
        {"AutoplayNan", {"--autoplay=nan"}, "hoops: --autoplay: expected a skill from 0 to 1, got \"nan\""},
        {"AutoplayHex",
         {"--autoplay=0x0.8"},
         "hoops: --autoplay: expected a skill from 0 to 1, got \"0x0.8\""},
        {"AutoplayPlus",
         {"--autoplay=+0.5"},
         "hoops: --autoplay: expected a skill from 0 to 1, got \"+0.5\""},
        {"AutoplayWord",
         {"--autoplay=good"},
         "hoops: --autoplay: expected a skill from 0 to 1, got \"good\""},
        {"UnknownScene",
         {"--scene", "space"},
         "hoops: --scene: space not in {test,throw,obstacles,obstacles-sheet,capture}"},
        {"EmptyDataDirectory", {"--data-dir", ""}, "hoops: --data-dir: expected a folder, got \"\""},
        {"EmptyContent", {"--content", ""}, "hoops: --content: expected a folder, got \"\""},
        {"EmptyInput", {"--input", ""}, "hoops: --input: expected a file name, got \"\""},
        {"EmptyRecord", {"--record", ""}, "hoops: --record: expected a file name, got \"\""},
        // One problem is reported: the first in the order of --help.
        {"TwoBadNumbers",
         {"--seed", "x", "--seconds", "nan"},
         "hoops: --seconds: expected a finite number of seconds above 0, got \"nan\""},
        {"SecondsTwice",
         {"--seconds", "1", "--seconds", "2"},
         "hoops: --seconds: At Most 1 required but received 2"},
        {"SecondsWithoutValue", {"--headless", "--seconds"}, "hoops: --seconds: 1 required S missing"},
        {"UnknownFlag", {"--bogus"}, "hoops: The following argument was not expected: --bogus"},
        {"StrayWord", {"--headless", "extra"}, "hoops: The following argument was not expected: extra"},
    };
}

// Both sides must be whole decimal numbers joined by a small x. 199 and 8193 lie one step outside
// the range, each beside a side that is fine, so a check of only one side would let one of them
// through. The quoted text in the message is the argument as given, even when empty.
std::vector<RefusedCase> WindowCases() {
    std::vector<RefusedCase> cases;
    for (auto [name, text] : std::vector<std::pair<const char*, std::string>>{
             {"WindowZero", "0x0"},
             {"WindowWord", "abc"},
             {"WindowHuge", "100000x100000"},
             {"WindowBeyondInt", "540x99999999999"},
             {"WindowTooNarrow", "199x700"},
             {"WindowTooHigh", "900x8193"},
             {"WindowNegative", "-540x1170"},
             {"WindowOneSide", "540"},
             {"WindowNoHeight", "540x"},
             {"WindowNoWidth", "x1170"},
             {"WindowThreeSides", "540x1170x2"},
             {"WindowUpperCaseCross", "540X1170"},
             {"WindowSpaced", "540 x 1170"},
             {"WindowFraction", "540.5x1170"},
             {"WindowEmpty", ""},
         }) {
        // One message serves bad form and bad range alike, so 0x0 and abc get the same words.
        cases.push_back({name,
                         {"--window", text},
                         "hoops: --window: expected WIDTHxHEIGHT in pixels, each from 200 to 8192, got \"" +
                             text + "\""});
    }
    // --headless with --seconds is accepted by itself, and so is this size, so only their
    // combination can be at fault.
    cases.push_back({"WindowHeadless",
                     {"--headless", "--seconds", "3", "--window", "540x1170"},
                     "hoops: --window needs the window, not --headless"});
    return cases;
}

// Joins the groups into one suite, so names must be unique across all of them; GoogleTest stops on
// a duplicate. The prefixes such as Seconds, At, Seed and Window see to that, and a new group
// needs its own.
std::vector<RefusedCase> AllRefusedCases() {
    std::vector<RefusedCase> cases;
    // The braces make a temporary list of the finished vectors, which lives until the loop ends,
    // so `group` can be a reference.
    for (const auto& group :
         {SecondsCases(), ScreenshotCases(), SeedCases(),
          LevelNumberCases("StartLevel", "--start-level", 1000000,
                           "expected a level number from 1 to 1000000"),
          LevelNumberCases("Levels", "--levels", 100000, "expected a number of levels from 1 to 100000"),
          WindowCases(), OtherCases()}) {
        cases.insert(cases.end(), group.begin(), group.end());
    }
    return cases;
}

// ValuesIn copies the cases, so the temporary vector may go once the suite is set up.
INSTANTIATE_TEST_SUITE_P(Arguments, CommandLineRefuses, ::testing::ValuesIn(AllRefusedCases()),
                         [](const ::testing::TestParamInfo<RefusedCase>& info) {
                             return std::string(info.param.name);
                         });

// The diagnostic keys act in every headless run, and in the window only when --dev-keys asks.
struct DevKeysCase {
    // Part of the test's name, under the same rules as in AcceptedCase.
    const char* name;
    std::vector<std::string> args;
    // What DiagnosticKeys() must answer for these arguments.
    bool diagnosticKeys;
};

void PrintTo(const DevKeysCase& c, std::ostream* out) {
    *out << c.name;
}

class CommandLineDevKeys : public ::testing::TestWithParam<DevKeysCase> {};

TEST_P(CommandLineDevKeys, DecideWhetherTheDiagnosticKeysAct) {
    const CommandLine::Result result = Parse(GetParam().args);
    const auto* options = std::get_if<LaunchOptions>(&result);
    // If the line is refused, the parser's own text says why; the std::get is evaluated only in
    // that case.
    ASSERT_NE(options, nullptr) << std::get<CommandLine::Exit>(result).text;
    EXPECT_EQ(options->DiagnosticKeys(), GetParam().diagnosticKeys);
}

// A screenshot run opens the window, so it counts as a window run and leaves the keys off. Giving
// --dev-keys to a headless run changes nothing, but it must not be refused.
INSTANTIATE_TEST_SUITE_P(
    Arguments, CommandLineDevKeys,
    ::testing::Values(DevKeysCase{"Window", {}, false},
                      DevKeysCase{"WindowWithDevKeys", {"--dev-keys"}, true},
                      DevKeysCase{"Screenshot", {"--screenshot", "s.png", "--at", "1"}, false},
                      DevKeysCase{"Headless", {"--headless", "--seconds", "1"}, true},
                      DevKeysCase{
                          "HeadlessWithDevKeys", {"--headless", "--seconds", "1", "--dev-keys"}, true}),
    [](const ::testing::TestParamInfo<DevKeysCase>& info) { return std::string(info.param.name); });

// 200x200 and 8192x8192 are the two ends of the range and must pass, as the partners of 199 and
// 8193 in WindowCases. 0900x0700 must be read as decimal: as octal, 0700 would be 448 and 0900 no
// number at all.
TEST(CommandLineTest, WindowOpensAtTheSizeGivenAndOnlyWhenGiven) {
    const struct {
        std::string text;
        int width, height;
    } cases[] = {{"540x1170", 540, 1170},
                 {"1920x1080", 1920, 1080},
                 {"200x200", 200, 200},
                 {"8192x8192", 8192, 8192},
                 {"0900x0700", 900, 700}};
    for (const auto& c : cases) {
        const CommandLine::Result result = Parse({"--window", c.text});
        const auto* options = std::get_if<LaunchOptions>(&result);
        // The cases share one test, so each check carries its text to tell which size failed. The
        // ASSERTs guard the dereferences after them.
        ASSERT_NE(options, nullptr) << c.text;
        ASSERT_TRUE(options->window) << c.text;
        EXPECT_EQ(options->window->width, c.width) << c.text;
        EXPECT_EQ(options->window->height, c.height) << c.text;
    }
    // Without the flag the size stays unset and is not filled with a default, so a caller can tell
    // a size that was asked for from none.
    EXPECT_FALSE(std::get<LaunchOptions>(Parse({})).window);
}

// Each flag is followed by a value that would be refused by itself, so this also shows that help
// and version win over a bad argument and exit with 0, not 2.
TEST(CommandLineTest, HelpAndVersionExitWithCodeZero) {
    for (const char* flag : {"--help", "-h", "--version"}) {
        const CommandLine::Result result = Parse({flag, "--seconds", "nan"});
        const auto* exit = std::get_if<CommandLine::Exit>(&result);
        ASSERT_NE(exit, nullptr) << flag;
        EXPECT_EQ(exit->code, 0) << flag;
        // The two texts differ in their first letters: the version starts with "hoops " in small
        // letters, and the help, for -h as for --help, with "Hoops: ".
        EXPECT_TRUE(exit->text.starts_with(std::string(flag) == "--version" ? "hoops " : "Hoops: "))
            << exit->text;
    }
}

}  // namespace
}  // namespace app
