/*
 * Turns argv into checked launch options, or into the text and code to exit with. CLI11 splits the
 * arguments and writes flags, paths and the scene name straight into the options, while numbers
 * and the window size land in local strings. The small readers then convert those strings: each
 * stores its value and returns nothing, or leaves the option alone and returns a message. The
 * first message ends the parse with code 2. The rules between options come last, because they look
 * at values the readers have stored.
 */
#include "app/CommandLine.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include "content/Scenes.h"

namespace app {

namespace {

// The whole of `text` as a decimal T: no '+', spaces, base prefixes or trailing characters, no '-' for
// unsigned types; nothing when it is not such a number or does not fit in T.
template <typename T>
std::optional<T> ReadDecimal(std::string_view text) {
    T value{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // from_chars reports overflow through error and stops at the first character it cannot use, so
    // both are checked: "3x" reads as 3 but stops one short of the end. An empty text is an error
    // as well. A negative int passes here, and the callers' range checks refuse it.
    if (error != std::errc() || stop != end) return std::nullopt;
    return value;
}

// The same rules for a double through strtod, as libc++ has no floating-point from_chars. strtod
// alone would also take leading spaces, a '+' and hexadecimal ("0x1p3"); those are refused first.
// The program never sets a locale, so the decimal point is '.'.
template <>
std::optional<double> ReadDecimal<double>(std::string_view text) {
    const std::string_view digits = text.substr(text.starts_with('-') ? 1 : 0);
    // Judges the first character after an optional minus. Letters go through so that strtod can
    // read "nan" and "inf", which the callers' range checks then turn down with their own message.
    // A space or a second sign, as in "- 5" or "--5", ends here.
    if (digits.empty() || !(std::isdigit(static_cast<unsigned char>(digits[0])) || digits[0] == '.' ||
                            std::isalpha(static_cast<unsigned char>(digits[0])))) {
        return std::nullopt;
    }
    if (digits.size() > 1 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) return std::nullopt;
    // strtod needs a terminating null, which a string_view does not promise.
    const std::string terminated(text);
    char* stop = nullptr;
    // strtod leaves errno alone on success, so an ERANGE left by an earlier call would refuse a
    // good number.
    errno = 0;
    const double value = std::strtod(terminated.c_str(), &stop);
    // A value too large for a double, such as 1e999, sets ERANGE. With "5s" the stop pointer is
    // one short of the end, and with "abc" it stays at the start, so one comparison refuses both.
    if (errno == ERANGE || stop != terminated.c_str() + terminated.size()) return std::nullopt;
    return value;
}

std::string Got(std::string_view flag, std::string_view expected, std::string_view text) {
    // For "--levels 0" the result reads: --levels: expected a number of levels from 1 to 100000,
    // got "0".
    return fmt::format("{}: {}, got \"{}\"", flag, expected, text);
}

// The readers set their option, or return what is wrong with the text.
std::optional<std::string> ReadGameSeconds(std::string_view flag, const std::string& text,
                                           std::optional<double>& seconds) {
    const std::optional<double> value = ReadDecimal<double>(text);
    // The finiteness test has to be there for nan: it is neither at most 0 nor above the maximum,
    // so without it nan would pass both checks and be stored.
    if (!value || !std::isfinite(*value) || *value <= 0) {
        return Got(flag, "expected a finite number of seconds above 0", text);
    }
    if (*value > CommandLine::kMaxSeconds) {
        return Got(flag, fmt::format("expected at most {} seconds of game time", CommandLine::kMaxSeconds),
                   text);
    }
    seconds = *value;
    return std::nullopt;
}

std::optional<std::string> ReadLevels(const std::string& text, std::optional<int>& levels) {
    const std::optional<int> value = ReadDecimal<int>(text);
    if (!value || *value < 1 || *value > CommandLine::kMaxLevels) {
        return Got("--levels",
                   fmt::format("expected a number of levels from 1 to {}", CommandLine::kMaxLevels), text);
    }
    levels = *value;
    return std::nullopt;
}

std::optional<std::string> ReadSkill(const std::string& text, std::optional<double>& skill) {
    const std::optional<double> value = ReadDecimal<double>(text);
    // Written as a negated "inside the range" because comparisons with nan are false: nan fails
    // the inner test and is refused, where "below 0 or above 1" would let it through. Both ends
    // are allowed.
    if (!value || !(*value >= 0.0 && *value <= 1.0)) {
        return Got("--autoplay", "expected a skill from 0 to 1", text);
    }
    skill = *value;
    return std::nullopt;
}

std::optional<std::string> ReadSeed(const std::string& text, std::uint32_t& seed) {
    // The type itself is the range check: 4294967296 does not fit and "-1" has a sign, so both
    // give nothing instead of wrapping round to another seed.
    const std::optional<std::uint32_t> value = ReadDecimal<std::uint32_t>(text);
    if (!value) {
        return Got(
            "--seed",
            fmt::format("expected a whole number from 0 to {}", std::numeric_limits<std::uint32_t>::max()),
            text);
    }
    seed = *value;
    return std::nullopt;
}

std::optional<std::string> ReadStartLevel(const std::string& text, std::optional<int>& startLevel) {
    const std::optional<int> value = ReadDecimal<int>(text);
    if (!value || *value < 1 || *value > CommandLine::kMaxStartLevel) {
        return Got("--start-level",
                   fmt::format("expected a level number from 1 to {}", CommandLine::kMaxStartLevel), text);
    }
    startLevel = *value;
    return std::nullopt;
}

std::optional<std::string> ReadWindow(const std::string& text, std::optional<WindowSize>& window) {
    const auto side = [](std::string_view digits) -> std::optional<int> {
        const std::optional<int> value = ReadDecimal<int>(digits);
        if (!value || *value < CommandLine::kMinWindowSide || *value > CommandLine::kMaxWindowSide)
            return std::nullopt;
        return value;
    };
    const std::string_view whole = text;
    const std::size_t cross = whole.find('x');
    // "540x1170" splits at index 3 into 540 and 1170. A missing x must be caught before the substr
    // calls: npos + 1 wraps to 0, so both sides would read the whole text and a plain "540" would
    // pass as 540x540. Only the first x splits, so "540x1170x2" fails on its height "1170x2", and
    // "x1170" fails on its empty width.
    const std::optional<int> width = cross == whole.npos ? std::nullopt : side(whole.substr(0, cross));
    const std::optional<int> height = cross == whole.npos ? std::nullopt : side(whole.substr(cross + 1));
    if (!width || !height) {
        return Got("--window",
                   fmt::format("expected WIDTHxHEIGHT in pixels, each from {} to {}",
                               CommandLine::kMinWindowSide, CommandLine::kMaxWindowSide),
                   text);
    }
    window = WindowSize{*width, *height};
    return std::nullopt;
}

std::vector<std::string> SceneNames() {
    std::vector<std::string> names;
    // Taken from the content's own table, so a scene added there is accepted by --scene at once;
    // the help text of that option lists its names by hand.
    for (const content::NamedScene& scene : content::kNamedScenes) names.emplace_back(scene.name);
    return names;
}

// An empty path would name the current directory, or nothing at all.
std::optional<std::string> RefuseEmpty(std::string_view flag, std::string_view expected,
                                       const std::optional<std::filesystem::path>& path) {
    // An option that was not given holds no path and passes; only one given with an empty value is
    // refused.
    if (path && path->empty()) return Got(flag, expected, "");
    return std::nullopt;
}

}  // namespace

CommandLine::Result CommandLine::Parse(int argc, const char* const* argv) {
    LaunchOptions options;
    // Numbers are taken as text and read here, so that every bad one gets the same kind of message.
    std::optional<std::string> seconds;
    std::optional<std::string> startLevel;
    std::optional<std::string> levels;
    std::optional<std::string> autoplay;
    std::optional<std::string> at;
    std::optional<std::string> window;
    // Unlike the others this has a value from the start, so ReadSeed runs on every parse, given or
    // not. It must be set before capture_default_str below, which copies the current value into
    // the help.
    std::string seed = "1";
    // The options are bound by reference to the variables above, which CLI11 fills only when parse
    // runs, so those must stay alive and in place until then.
    CLI::App cli{"Hoops: drag to set the power, release to throw the ball through the hoop.", "hoops"};
    cli.footer(
        "Exit codes: 0 done, 2 invalid content or arguments (with the report), 130 / 143 a headless run "
        "stopped by SIGINT / SIGTERM (saved, with its summary), 1 anything else (a run whose progress "
        "could not be saved too).");
    cli.set_version_flag("--version", std::string("hoops ") + HOOPS_VERSION);
    cli.add_flag("--headless", options.headless,
                 "No window, GL or sound; fixed frame time; as fast as possible");
    cli.add_option("--seconds", seconds,
                   fmt::format("Stop after S seconds of game time (above 0, at most {})", kMaxSeconds))
        ->type_name("S");
    cli.add_option(
           "--levels", levels,
           fmt::format("Stop after N level ends, won or lost (1 to {}); with --seconds, whichever "
                       "comes first; alone, the run gets N x {} s of game time and fails if fewer levels end",
                       kMaxLevels, kMaxSecondsPerLevel))
        ->type_name("N");
    // The {1} is the text stored for a bare --autoplay, which ReadSkill then reads as skill 1.
    // Being a flag, it takes another value only with an equals sign, as in --autoplay=0.5.
    cli.add_flag("--autoplay{1}", autoplay,
                 "The built-in player throws and presses the result buttons; --autoplay=SKILL from 0 to 1 "
                 "(1, the default, aims perfectly; 0 always misses)");
    // An unknown name fails inside parse, so it is reported with CLI11's message as a ParseError,
    // before any of the readers run.
    cli.add_option(
           "--scene", options.scene,
           "Start a development scene instead of the game: test, throw, obstacles (each kind in turn), "
           "obstacles-sheet (all kinds at once) or capture (a staged recording)")
        ->type_name("NAME")
        ->check(CLI::IsMember(SceneNames()));
    cli.add_flag("--summary", options.summary,
                 "At the end print one JSON object on stdout: levels won and lost, throws, clear and dirty "
                 "shots, misses, coins, simulated and wall seconds");
    cli.add_option("--data-dir", options.dataDir,
                   "Where prefs.json and analytics.jsonl live (default: the user's data folder)")
        ->type_name("DIR");
    cli.add_option("--content", options.contentDir,
                   "The content folder (default: the one beside the program, else the source tree's)")
        ->type_name("DIR");
    cli.add_option("--seed", seed, "Seed of the random numbers, 0 to 4294967295")
        ->type_name("N")
        ->capture_default_str();
    cli.add_option("--start-level", startLevel,
                   fmt::format("Debug start level, one-based: the first level loaded at start-up (1 to {})",
                               kMaxStartLevel))
        ->type_name("N");
    cli.add_option("--input", options.inputScript,
                   "Replay recorded input: JSON lines of finger and key events at frame numbers")
        ->type_name("FILE");
    cli.add_option(
           "--record", options.recordScript,
           "Record the input the frames receive, same format. FILE is replaced only when the run "
           "ends well; the --input script, the data folder's files and the content folder are refused")
        ->type_name("FILE");
    cli.add_option("--screenshot", options.screenshot,
                   "Write the window's frame to FILE (PNG) after the game time given by --at, then exit")
        ->type_name("FILE");
    cli.add_option("--at", at, "The game time of the --screenshot frame, in seconds (above 0)")
        ->type_name("S");
    cli.add_option("--window", window,
                   fmt::format("Open the window at W x H pixels (each {} to {}; default 540x1170); the "
                               "--screenshot is that size too",
                               kMinWindowSide, kMaxWindowSide))
        ->type_name("WxH");
    cli.add_flag("--validate", options.validate,
                 "Check the content, print the report, exit (0 valid, 2 not)");
    cli.add_flag("--dev-keys", options.devKeys,
                 "Let the diagnostic keys act in the window: G ends the active step, a clean shot while H "
                 "is held (headless runs always have them)");
    const auto refuse = [](const std::string& problem) {
        return Exit{2, "hoops: " + problem + "\nRun 'hoops --help' for the options."};
    };
    // CLI11 signals help and version by throwing types derived from ParseError, so their handlers
    // must come first; otherwise --help would be refused with code 2.
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        return Exit{0, cli.help()};
    } catch (const CLI::CallForVersion&) {
        return Exit{0, cli.version()};
    } catch (const CLI::ParseError& e) {
        return refuse(e.what());
    }
    // The whole list is built before the loop starts, so every reader whose option was given has
    // run by then, and an option left out counts as no problem. The message shown is the first in
    // this list, not the first on the command line: "--seed x --seconds 0" complains about
    // --seconds. Options already stored do not matter after a refusal, as only the Exit is
    // returned.
    for (const std::optional<std::string>& problem : {
             seconds ? ReadGameSeconds("--seconds", *seconds, options.seconds) : std::nullopt,
             levels ? ReadLevels(*levels, options.levels) : std::nullopt,
             autoplay ? ReadSkill(*autoplay, options.autoplay) : std::nullopt,
             ReadSeed(seed, options.seed),
             startLevel ? ReadStartLevel(*startLevel, options.startLevel) : std::nullopt,
             RefuseEmpty("--data-dir", "expected a folder", options.dataDir),
             RefuseEmpty("--content", "expected a folder", options.contentDir),
             RefuseEmpty("--input", "expected a file name", options.inputScript),
             RefuseEmpty("--record", "expected a file name", options.recordScript),
             RefuseEmpty("--screenshot", "expected a file name", options.screenshot),
             at ? ReadGameSeconds("--at", *at, options.screenshotAt) : std::nullopt,
             window ? ReadWindow(*window, options.window) : std::nullopt,
         }) {
        if (problem) return refuse(*problem);
    }
    // Checked before the need for --at, so a headless run with --screenshot alone hears about the
    // conflict that adding --at would not solve.
    if (options.screenshot && options.headless)
        return refuse("--screenshot needs the window, not --headless");
    // screenshotAt is filled from the --at text by the list above, so this test cannot move before
    // it. With the next one it lets --screenshot and --at through only as a pair.
    if (options.screenshot && !options.screenshotAt) return refuse("--screenshot needs --at S");
    if (options.screenshotAt && !options.screenshot) return refuse("--at needs --screenshot FILE");
    if (options.window && options.headless) return refuse("--window needs the window, not --headless");
    return options;
}

}  // namespace app
