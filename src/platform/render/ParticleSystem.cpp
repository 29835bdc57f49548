#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/render/DrawableRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace platform {

namespace {

// A well-mixed 32-bit hash: the same spark of the same life always takes the same way.
std::uint32_t Mix(std::uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352du;
    x ^= x >> 15;
    x *= 0x846ca68bu;
    x ^= x >> 16;
    return x;
}

float Unit(std::uint32_t bits) {
    return static_cast<float>(bits & 0xffffffu) / static_cast<float>(0xffffff);
}

}  // namespace

namespace {

// Calls `what` on each effect under `parent` that no other effect under it holds: those play and stop
// with the one above them.
template <class What>
void EachUnder(const Transform& parent, What what) {
    for (const Transform* child : parent.children()) {
        if (auto* effect = child->gameObject().GetComponent<ParticleSystem>()) {
            what(*effect);
        } else {
            EachUnder(*child, what);
        }
    }
}

}  // namespace

void ParticleSystem::Play() {
    PlayThis();
    EachUnder(transform(), [](ParticleSystem& effect) { effect.Play(); });
}

void ParticleSystem::PlayThis() {
    startedAt_ = engine().time().time;
    playing_ = true;
    ++playCount_;
    if (!worldSpace) return;
    const auto count = static_cast<std::size_t>(sparkLimit());
    letGoLife_.assign(count, -1);
    letGoAt_.assign(count, transform().position());
    nextLetGo_ = 0;
}

int ParticleSystem::sparkLimit() const {
    return std::clamp(sparkCount, 0, kMaxSparks);
}

void ParticleSystem::Stop() {
    playing_ = false;
    EachUnder(transform(), [](ParticleSystem& effect) { effect.Stop(); });
}

bool ParticleSystem::isPlaying() const {
    return playing_ && (loop || engine().time().time - startedAt_ < duration);
}

float ParticleSystem::playTime() const {
    return isPlaying() ? static_cast<float>(engine().time().time - startedAt_) : 0.0f;
}

bool ParticleSystem::LifeOf(int index, std::int64_t& life, float& age) const {
    if (!isPlaying() || duration <= 0.0f || index < 0 || index >= sparkLimit()) return false;
    const float elapsed = playTime();
    if (!loop) {
        life = 0;
        age = elapsed;
        return true;
    }
    const float stagger = duration * static_cast<float>(index) / static_cast<float>(sparkLimit());
    if (elapsed < stagger) return false;
    const float since = elapsed - stagger;
    life = static_cast<std::int64_t>(std::floor(since / duration));
    age = since - static_cast<float>(life) * duration;
    return true;
}

bool ParticleSystem::SparkAt(int index, Spark& out) const {
    std::int64_t life = 0;
    float age = 0.0f;
    if (!LifeOf(index, life, age)) return false;
    const std::uint32_t seed =
        Mix(static_cast<std::uint32_t>(index) * 0x9e3779b9u ^
            Mix(static_cast<std::uint32_t>(life) + 0x632be5abu * static_cast<std::uint32_t>(playCount_)));
    // A uniform direction on the sphere, leaned toward `direction` by how little it may spread.
    const float z = 2.0f * Unit(seed) - 1.0f;
    const float turn = 6.2831853f * Unit(Mix(seed));
    const float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
    const Vector3 any{ring * std::cos(turn), z, ring * std::sin(turn)};
    const float length = glm::length(direction);
    const Vector3 main = length > 1e-6f ? direction / length : Vector3(0.0f, 1.0f, 0.0f);
    Vector3 heading = main + std::clamp(spread, 0.0f, 1.0f) * 1.5f * any;
    const float headingLength = glm::length(heading);
    heading = headingLength > 1e-6f ? heading / headingLength : main;
    const float pace = speed * (0.6f + 0.4f * Unit(Mix(seed ^ 0x5bd1e995u)));

    const auto slot = static_cast<std::size_t>(index);
    const bool letGoHere = worldSpace && slot < letGoLife_.size() && letGoLife_[slot] == life;
    const Vector3 origin = letGoHere ? letGoAt_[slot] : transform().position();
    const float t = age / duration;
    out.position = origin + heading * (pace * age) + 0.5f * gravity * (age * age);
    out.size = size + (endSize - size) * t;
    const float hold = std::clamp(fadeFrom, 0.0f, 0.99f);
    out.color = Lerp(startColor, endColor, (t - hold) / (1.0f - hold));
    if (!palette.empty()) {
        const Color& own = palette[Mix(seed ^ 0x68e31da4u) % palette.size()];
        out.color = own.WithAlpha(out.color.a);
    }
    const std::uint32_t turnBits = Mix(seed ^ 0x1b873593u);
    const float turnSpeed =
        spinSpeed * (0.5f + 0.5f * Unit(turnBits)) * ((turnBits >> 31) != 0u ? -1.0f : 1.0f);
    out.spin = 6.2831853f * Unit(Mix(turnBits)) + turnSpeed * age;
    if (boost > 0.0f && boostSeconds > 0.0f) {
        const float left = std::max(0.0f, 1.0f - playTime() / boostSeconds);
        const float gain = 1.0f + boost * left * left;
        out.size *= gain;
        out.color = {std::min(1.0f, out.color.r * gain), std::min(1.0f, out.color.g * gain),
                     std::min(1.0f, out.color.b * gain), std::min(1.0f, out.color.a * gain)};
    }
    return true;
}

void ParticleSystem::OnEnable() {
    engine().drawables().Add(*this);
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    engine().drawables().Remove(*this);
}

void ParticleSystem::LateUpdate() {
    if (playing_ && !isPlaying()) {
        playing_ = false;
        if (destroyWhenDone) engine().Destroy(gameObject());
        return;
    }
    if (!worldSpace || !isPlaying()) return;
    // Sparks are let go in a fixed order: by index within a life, then again from the first in the
    // next life. So the sparks let go since the last frame run on from the cursor, and a frame visits
    // only those.
    const int count = std::min(sparkLimit(), static_cast<int>(letGoLife_.size()));
    if (count == 0) return;
    if (nextLetGo_ >= count) nextLetGo_ = 0;  // the count was lowered mid-play
    const Vector3 here = transform().position();
    int visited = 0;
    for (; visited < count; ++visited) {
        std::int64_t life = 0;
        float age = 0.0f;
        const auto slot = static_cast<std::size_t>(nextLetGo_);
        if (!LifeOf(nextLetGo_, life, age) || letGoLife_[slot] == life) break;
        letGoLife_[slot] = life;
        letGoAt_[slot] = here;
        nextLetGo_ = (nextLetGo_ + 1) % count;
    }
    if (visited < count) return;
    // Every spark took a new life this frame (a frame as long as a life): the next to go is the
    // first one still in an older life than the first spark's.
    nextLetGo_ = 0;
    for (int k = 1; k < count && nextLetGo_ == 0; ++k) {
        if (letGoLife_[static_cast<std::size_t>(k)] != letGoLife_.front()) nextLetGo_ = k;
    }
}

}  // namespace platform
