#pragma once

namespace platform {
class Engine;
}
namespace VALMOR::Core::ConfigAssets {
struct ContentPack;
}

namespace content {

class ProjectContext;

// Development scene for recordings: the character throws at one stand round after round, a ball is
// dropped into the ring on its cue, and it goes limp in between.
void BuildCaptureScene(platform::Engine& engine, ProjectContext& project,
                       const VALMOR::Core::ConfigAssets::ContentPack& pack);

}  // namespace content
