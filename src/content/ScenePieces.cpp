/*
 * Supplies parts that several scenes share: a wired sounds player and the column of the first
 * level. AddSoundsPlayer creates the object, has SetGameSounds fill in its clips and then attaches
 * the installer that refers to it. SetGameSounds can also be used alone on an existing player,
 * whose sounds it replaces. Clips are requested by recipe from one shared cache.
 */
#include "content/ScenePieces.h"

#include <vector>

#include "content/ClipRecipes.h"
#include "game/Core/ConfigAssets/ContentPack.h"
#include "game/Core/ConfigAssets/SO_BasicSettings.h"
#include "game/Core/ConfigAssets/SO_Level.h"
#include "game/Core/ConfigAssets/SO_LevelEnvironmentConfig.h"
#include "game/Sound/SoundsPlayer.h"
#include "game/Sound/SoundsPlayerInstaller.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipCache.h"
#include "platform/engine/Engine.h"

namespace content {

VALMOR::Sound::SoundsPlayerInstaller& ScenePieces::AddSoundsPlayer(platform::Engine& engine) {
    platform::GameObject& object = engine.CreateObject("SoundsPlayer");
    auto& sounds = object.AddComponent<VALMOR::Sound::SoundsPlayer>();
    sounds.audioSource = object.AddComponent<platform::AudioSource>();
    SetGameSounds(sounds);
    auto& installer = object.AddComponent<VALMOR::Sound::SoundsPlayerInstaller>();
    installer.soundsPlayer = sounds;
    return installer;
}

void ScenePieces::SetGameSounds(VALMOR::Sound::SoundsPlayer& player) {
    platform::ClipCache& clips = platform::ClipCache::Shared();
    // Turns a list of recipes into clips in the same order, for the sounds that come in variants.
    const auto all = [&clips](const std::vector<platform::ClipRecipe>& recipes) {
        std::vector<platform::AudioClip> made;
        for (const platform::ClipRecipe& recipe : recipes) made.push_back(clips.Get(recipe));
        return made;
    };
    // The loop below appends, so both lists are emptied first; otherwise a second call on the same
    // player would double them.
    player.ballHits.clear();
    player.ballHitPitches.clear();
    // The two lists stay parallel: index 0 is wood, 1 metal and 2 soft, in ballHits and in
    // ballHitPitches alike. A new material has to be added to both in the same pass.
    for (const platform::ClipRecipe* hit :
         {&ClipRecipes::HitWood(), &ClipRecipes::HitMetal(), &ClipRecipes::HitSoft()}) {
        player.ballHits.push_back(clips.Get(*hit));
        player.ballHitPitches.push_back(all(ClipRecipes::HitPitches(*hit)));
    }
    player.dirtyShots = {clips.Get(ClipRecipes::DirtyShot())};
    player.clearShot = clips.Get(ClipRecipes::ClearShot());
    player.clearShotEffect = clips.Get(ClipRecipes::ClearShotSparkle());
    player.victory = clips.Get(ClipRecipes::Victory());
    player.throwWhooshes = all(ClipRecipes::ThrowWhooshes());
    player.ballFell = clips.Get(ClipRecipes::BallFell());
    player.buttonClick = clips.Get(ClipRecipes::ButtonClick());
    player.coinTicks = all(ClipRecipes::CoinTicks());
    player.jump = clips.Get(ClipRecipes::Jump());
    player.land = clips.Get(ClipRecipes::Land());
    player.stepRise = clips.Get(ClipRecipes::StepRise());
    player.lose = clips.Get(ClipRecipes::LoseSting());
}

const platform::Template* ScenePieces::FirstLevelColumn(const VALMOR::Core::ConfigAssets::ContentPack& pack) {
    const auto& levels = pack.BasicSettings->GameLevels();
    // The emptiness test must come first, since front() on an empty vector is undefined. The
    // pack's BasicSettings must be set, as it is read before this check.
    if (levels.empty() || !levels.front()->LevelEnvironmentConfig) return nullptr;
    return levels.front()->LevelEnvironmentConfig->LevelColumnPrefab;
}

}  // namespace content
