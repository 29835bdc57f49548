#include "platform/render/ParticleSystem.h"

#include "platform/engine/Engine.h"

namespace platform {

void ParticleSystem::Play() {
    startedAt_ = engine().time().time;
    playing_ = true;
    ++playCount_;
}

void ParticleSystem::Stop() {
    playing_ = false;
}

bool ParticleSystem::isPlaying() const {
    return playing_ && (loop || engine().time().time - startedAt_ < duration);
}

float ParticleSystem::playTime() const {
    return isPlaying() ? static_cast<float>(engine().time().time - startedAt_) : 0.0f;
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play();
}

void ParticleSystem::Update() {
    if (!playing_ || isPlaying()) return;
    playing_ = false;
    if (destroyWhenDone) engine().Destroy(gameObject());
}

}  // namespace platform
