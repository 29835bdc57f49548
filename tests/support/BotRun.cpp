/*
 * Plays one headless bot run inside the test process and returns the printed summary as JSON; a
 * non-zero exit code fails the calling test with the captured error text.
 */
#include "support/BotRun.h"

#include <sstream>

#include <gtest/gtest.h>

#include "app/LaunchOptions.h"
#include "app/Program.h"

namespace support {

nlohmann::json PlayBot(const BotRun& run) {
    app::LaunchOptions options;
    options.headless = true;
    options.autoplay = run.skill;
    options.levels = run.levels;
    options.summary = true;
    options.seed = run.seed;
    options.startLevel = run.startLevel;
    options.dataDir = run.dataDir;
    options.contentDir = run.contentDir;
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(app::Program::Run(options, {}, out, err), 0) << err.str();
    // With exceptions turned off, unparsable output gives a discarded value for the caller to
    // check.
    return nlohmann::json::parse(out.str(), nullptr, false);
}

}  // namespace support
