#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace app {

// A window's size in pixels.
struct WindowSize {
    int width = 0;
    int height = 0;
};

// What the command line asked for, every value already checked (see CommandLine).
struct LaunchOptions {
    bool headless = false;
    std::optional<double> seconds;   // stop after this much game time: above 0, finite, bounded
    std::optional<int> levels;       // stop after this many level ends (won or lost), from 1 up
    bool summary = false;            // print the run's summary JSON on stdout at the end
    std::optional<double> autoplay;  // the built-in player's skill, 0 to 1
    // A development scene to start in instead of the game, one of content::kNamedScenes.
    std::optional<std::string> scene;
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::filesystem::path> contentDir;  // never empty
    std::uint32_t seed = 1;
    // One-based debug start level, from 1 up.
    std::optional<int> startLevel;
    // Replay recorded input / record the input the frames receive (JSON lines); never empty.
    std::optional<std::filesystem::path> inputScript;
    std::optional<std::filesystem::path> recordScript;
    // In the window: write the frame as a PNG to `screenshot` once `screenshotAt` seconds of game time
    // have passed, then exit. Both or neither; never with `headless`.
    std::optional<std::filesystem::path> screenshot;
    std::optional<double> screenshotAt;
    // The window's size instead of the default; never with `headless`.
    std::optional<WindowSize> window;
    // Check the content, print the report and exit.
    bool validate = false;
    // The diagnostic keys (G ends the active step, a clean shot while H is held) in the window too.
    bool devKeys = false;

    // Whether the run's diagnostic keys act: always headless, in the window only with --dev-keys, so a
    // player's stray key never skips a step.
    bool DiagnosticKeys() const { return headless || devKeys; }
};

}  // namespace app
