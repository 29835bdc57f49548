#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

namespace app {

CommandLine::Result CommandLine::Parse(int argc, const char* const* argv) {
    LaunchOptions options;
    CLI::App cli{"Hoops: drag to set the power, release to throw the ball through the hoop.", "hoops"};
    cli.footer("Exit codes: 0 done, 2 invalid content or arguments (with the report), 1 anything else.");
    cli.set_version_flag("--version", std::string("hoops ") + HOOPS_VERSION);
    cli.add_flag("--headless", options.headless,
                 "No window, GL or sound; fixed frame time; as fast as possible");
    cli.add_option("--seconds", options.seconds, "Stop after S seconds of game time")
        ->check(CLI::PositiveNumber);
    cli.add_option("--data-dir", options.dataDir,
                   "Where prefs.json and analytics.jsonl live (default: the user's data folder)");
    cli.add_option("--content", options.contentDir,
                   "The content folder (default: the one beside the program, else the source tree's)");
    cli.add_option("--seed", options.seed, "Seed of the random numbers")->capture_default_str();
    cli.add_option("--start-level", options.startLevel,
                   "Debug start level, one-based: the first level loaded at start-up (below 1 counts as 1)");
    cli.add_option("--input", options.inputScript,
                   "Replay recorded input: JSON lines of finger and key events at frame numbers");
    cli.add_option("--record", options.recordScript,
                   "Record the input the frames receive to FILE, same format");
    cli.add_flag("--validate", options.validate,
                 "Check the content, print the report, exit (0 valid, 2 not)");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        return Exit{0, cli.help()};
    } catch (const CLI::CallForVersion&) {
        return Exit{0, cli.version()};
    } catch (const CLI::ParseError& e) {
        return Exit{2, std::string("hoops: ") + e.what() + "\nRun 'hoops --help' for the options."};
    }
    return options;
}

}  // namespace app
