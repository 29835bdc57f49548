#pragma once

#include "content/ClipRecipes.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/ClipSynthesizer.h"

namespace content {

// The game's sounds, each with the name its clip carries.
struct ShippedClip {
    const char* name;
    const platform::ClipRecipe& (*recipe)();

    platform::AudioClip Make() const { return platform::ClipSynthesizer::Synthesize(recipe()); }
};

inline constexpr ShippedClip kShippedClips[] = {
    {"HitWood", &ClipRecipes::HitWood},     {"HitMetal", &ClipRecipes::HitMetal},
    {"HitSoft", &ClipRecipes::HitSoft},     {"DirtyShot", &ClipRecipes::DirtyShot},
    {"ClearShot", &ClipRecipes::ClearShot}, {"ClearShotSparkle", &ClipRecipes::ClearShotSparkle},
    {"Victory", &ClipRecipes::Victory},
};

}  // namespace content
