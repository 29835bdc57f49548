#pragma once

#include <cstddef>
#include <map>
#include <mutex>

#include "platform/audio/AudioClip.h"
#include "platform/audio/ClipRecipe.h"

namespace platform {

// Synthesised clips, each made once per recipe and then shared: every engine of the process (a test
// program makes hundreds) plays the same immutable samples instead of making its own. Safe to use
// from many threads at once. A clip, once made, stays until the cache goes; clips handed out keep
// their samples alive beyond that.
class ClipCache {
public:
    // The process's one cache, for the game's sound player and anything else that synthesises.
    static ClipCache& Shared();

    // The clip `recipe` makes, synthesised at the first request for an equal recipe. Throws as
    // ClipSynthesizer::Synthesize does for a recipe it cannot play, and keeps nothing for it.
    AudioClip Get(const ClipRecipe& recipe);
    // How many recipes have their clip made.
    std::size_t size() const;

private:
    // Held while a clip is made, so two requests for one recipe never synthesise it twice.
    mutable std::mutex mutex_;
    std::map<ClipRecipe, AudioClip> clips_;
};

}  // namespace platform
