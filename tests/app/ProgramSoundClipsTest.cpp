#include <sstream>

#include <gtest/gtest.h>

#include "app/LaunchOptions.h"
#include "app/Program.h"
#include "platform/audio/ClipCache.h"
#include "support/ScratchDirectory.h"

namespace app {
namespace {

// A headless run hears nothing, so it synthesises no clip: its game scenes still ask for every sound,
// and a level of play sends them to the recorder.
TEST(ProgramSoundClipsTest, AHeadlessRunSynthesisesNoClip) {
    platform::ScratchDirectory dir;
    LaunchOptions options;
    options.headless = true;
    options.autoplay = 1.0;
    options.levels = 1;
    options.dataDir = dir / "data";
    platform::ClipCache& clips = platform::ClipCache::Shared();
    const std::size_t madeBefore = clips.madeCount();
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(Program::Run(options, {}, out, err), 0) << err.str();
    EXPECT_GT(clips.size(), madeBefore) << "the game asked for its clips";
    EXPECT_EQ(clips.madeCount(), madeBefore);
}

}  // namespace
}  // namespace app
