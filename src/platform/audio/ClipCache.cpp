#include "platform/audio/ClipCache.h"

#include "platform/audio/ClipSynthesizer.h"

namespace platform {

ClipCache& ClipCache::Shared() {
    static ClipCache cache;
    return cache;
}

AudioClip ClipCache::Get(const ClipRecipe& recipe) {
    const std::lock_guard lock(mutex_);
    auto found = clips_.find(recipe);
    if (found == clips_.end()) found = clips_.emplace(recipe, ClipSynthesizer::Synthesize(recipe)).first;
    return found->second;
}

std::size_t ClipCache::size() const {
    const std::lock_guard lock(mutex_);
    return clips_.size();
}

}  // namespace platform
