#pragma once

#include <filesystem>
#include <ostream>

#include "app/LaunchOptions.h"

namespace app {

// The program once its command line is read: checks the content and the files it was given, plays
// the game in its window or headless, and answers with the exit code: 0 done, 2 invalid content or arguments
// (the report on `err`, nothing written), 130 / 143 a headless run stopped by SIGINT / SIGTERM (the frame
// finished, the store flushed, the summary printed), 1 anything else (logged), a run whose last save
// failed included. Nothing a refused run was given is written: the record goes to its file only at the
// end of a run that went well. The start goes in steps (the content, the files, the window, the input
// and its record, the session); every failure once the session is there ends through GameRun::Play.
class Program {
public:
    // `programDirectory` is where an installed game keeps its content (empty when unknown); `out`
    // takes the --validate report.
    static int Run(const LaunchOptions& options, const std::filesystem::path& programDirectory,
                   std::ostream& out, std::ostream& err);
};

}  // namespace app
