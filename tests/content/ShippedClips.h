/*
 * Pairs names with functions that hand out clip recipes, in a table fixed at compile time. Walking
 * the table synthesizes nothing by itself; each call of Make fetches the recipe and builds a clip
 * from it.
 */
#pragma once

#include "content/ClipRecipes.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/ClipSynthesizer.h"

namespace content {

// The game's sounds, each with the name its clip carries.
struct ShippedClip {
    // Kept in step by hand: Make does not pass it on to the synthesizer.
    const char* name;
    // A function instead of a recipe, so the table can be constexpr while the recipe is fetched
    // when Make runs. A captureless lambda converts to this type, which lets one element of a list
    // be an entry.
    const platform::ClipRecipe& (*recipe)();

    platform::AudioClip Make() const { return platform::ClipSynthesizer::Synthesize(recipe()); }
};

inline constexpr ShippedClip kShippedClips[] = {
    {"HitWood", &ClipRecipes::HitWood},
    {"HitMetal", &ClipRecipes::HitMetal},
    {"HitSoft", &ClipRecipes::HitSoft},
    {"DirtyShot", &ClipRecipes::DirtyShot},
    {"ClearShot", &ClipRecipes::ClearShot},
    {"ClearShotSparkle", &ClipRecipes::ClearShotSparkle},
    {"Victory", &ClipRecipes::Victory},
    {"ThrowWhoosh0", []() -> const platform::ClipRecipe& { return ClipRecipes::ThrowWhooshes()[0]; }},
    {"ThrowWhoosh2", []() -> const platform::ClipRecipe& { return ClipRecipes::ThrowWhooshes()[2]; }},
    {"BallFell", &ClipRecipes::BallFell},
    {"ButtonClick", &ClipRecipes::ButtonClick},
    {"CoinTick0", []() -> const platform::ClipRecipe& { return ClipRecipes::CoinTicks()[0]; }},
    {"CoinTick7", []() -> const platform::ClipRecipe& { return ClipRecipes::CoinTicks()[7]; }},
    {"Jump", &ClipRecipes::Jump},
    {"Land", &ClipRecipes::Land},
    {"StepRise", &ClipRecipes::StepRise},
    {"LoseSting", &ClipRecipes::LoseSting},
};

}  // namespace content
