#pragma once

namespace platform {
class Engine;
class Template;
}  // namespace platform
namespace VALMOR::Core::ConfigAssets {
struct ContentPack;
}
namespace VALMOR::Sound {
class SoundsPlayer;
class SoundsPlayerInstaller;
}  // namespace VALMOR::Sound

namespace content {

// Pieces every scene of the game is put together from.
struct ScenePieces {
    // The "SoundsPlayer" object with its audio source and the game's sounds; its installer is the
    // scene's to add.
    static VALMOR::Sound::SoundsPlayerInstaller& AddSoundsPlayer(platform::Engine& engine);
    // Gives `player` the game's sounds from the process's clip cache: synthesised for the first player
    // of the process, shared by every later one.
    static void SetGameSounds(VALMOR::Sound::SoundsPlayer& player);
    // The column the first level stands on, for scenes that show one outside a level; nullptr when the
    // content has no level.
    static const platform::Template* FirstLevelColumn(const VALMOR::Core::ConfigAssets::ContentPack& pack);
};

}  // namespace content
