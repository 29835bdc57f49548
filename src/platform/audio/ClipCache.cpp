/*
 * Maps each recipe to its clip under one mutex, which covers the map and the deferred flag alike.
 * A clip goes out as a copy that shares its samples with the cached one.
 */
#include "platform/audio/ClipCache.h"

#include <algorithm>

#include "platform/audio/ClipSynthesizer.h"

namespace platform {

ClipCache& ClipCache::Shared() {
    static ClipCache cache;
    return cache;
}

AudioClip ClipCache::Get(const ClipRecipe& recipe) {
    const std::lock_guard lock(mutex_);
    auto found = clips_.find(recipe);
    if (found == clips_.end()) {
        // If this throws, nothing has been inserted yet and the guard releases the mutex.
        AudioClip clip = deferred_ ? ClipSynthesizer::Deferred(recipe) : ClipSynthesizer::Synthesize(recipe);
        found = clips_.emplace(recipe, std::move(clip)).first;
    }
    return found->second;
}

std::size_t ClipCache::madeCount() const {
    const std::lock_guard lock(mutex_);
    // made() only reads a flag, so counting does not cause any synthesis.
    return static_cast<std::size_t>(
        std::count_if(clips_.begin(), clips_.end(), [](const auto& entry) { return entry.second.made(); }));
}

void ClipCache::SetDeferred(bool deferred) {
    const std::lock_guard lock(mutex_);
    // Clips already in the map stay as they were created.
    deferred_ = deferred;
}

std::size_t ClipCache::size() const {
    const std::lock_guard lock(mutex_);
    return clips_.size();
}

}  // namespace platform
