#include "app/Program.h"

#include <exception>
#include <optional>

#include "app/Launch.h"
#include "platform/log/Log.h"

namespace app {

namespace fs = std::filesystem;

int Program::Run(const LaunchOptions& options, const fs::path& programDirectory, std::ostream& out,
                 std::ostream& err) {
    if (options.headless && !options.validate && !options.seconds && !options.levels) {
        err << "hoops: --headless needs a stop condition: --seconds S or --levels N.\n";
        return 2;
    }
    // Failures before the session have no store to flush; the run's own end in GameRun::Play.
    try {
        Launch launch(options, programDirectory, out, err);
        if (const std::optional<int> code = launch.Prepare()) return *code;
        return launch.Session();
    } catch (const std::exception& e) {
        platform::Log::Error(e.what());
        return 1;
    }
}

}  // namespace app
