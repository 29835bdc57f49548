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

    // The clip `recipe` makes, synthesised at the first request for an equal recipe, or, while the
    // cache defers, when its samples are first read. Throws as ClipSynthesizer::Synthesize does for a
    // recipe it cannot play, and keeps nothing for it.
    AudioClip Get(const ClipRecipe& recipe);
    // How many recipes have their clip, and how many of those have their samples made.
    std::size_t size() const;
    std::size_t madeCount() const;
    // Deferring, clips requested from now on are synthesised only if something reads their samples: a
    // run without sound plays them to a recorder that never does. Off by default, so a run with sound
    // makes each clip as a scene asks for it, before its first play.
    void SetDeferred(bool deferred);

private:
    bool deferred_ = false;
    // Held while a clip is made, so two requests for one recipe never synthesise it twice.
    mutable std::mutex mutex_;
    std::map<ClipRecipe, AudioClip> clips_;
};

}  // namespace platform
