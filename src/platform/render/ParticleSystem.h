#pragma once

#include <cstdint>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Math.h"
#include "platform/scene/Component.h"

namespace platform {

// A particle effect: a burst or a stream that plays for `duration` seconds of game time, or until
// Stop when it loops. Its sparks follow from the play time alone (no per-frame state but where a
// world-space stream's sparks were let go), so every frame, draw and test sees the same effect; the
// render backend draws them as camera-facing sprites in their shape, sized in world units.
//
// A burst lets all sparks go at once, each living `duration`; a looping stream lets them go evenly
// spread over `duration`, each living one `duration` and let go again, in a new direction, as it ends.
// Playing or stopping an effect also plays or stops the effects on its child objects (a flash under a
// fountain, sparks in a flame).
class ParticleSystem final : public Component {
public:
    static constexpr int kMaxSparks = 512;

    // How one spark is drawn: a round glow fading out from its centre, a tongue of flame (round at the
    // bottom, tapering upward), a coin turning about its upright axis, or a paper scrap of confetti.
    enum class Shape : std::uint8_t { Soft, Flame, Coin, Confetti };
    // Light adds up (fire, sparks, flashes); Alpha covers what is behind (smoke, coins, confetti).
    enum class Blend : std::uint8_t { Additive, Alpha };

    // One spark at this moment.
    struct Spark {
        Vector3 position{0.0f};
        float size = 0.0f;  // half the side, metres
        Color color{};
        // Radians: a coin's turn about its upright axis, a confetti scrap's tilt in view.
        float spin = 0.0f;
    };

    // Seconds of one play.
    float duration = 1.0f;
    bool loop = false;
    // Plays each time it is enabled (its object activated).
    bool playOnAwake = false;
    // Destroys its object once a play that does not loop has ended: an effect spawned on its own.
    bool destroyWhenDone = false;

    // The look. Sparks (up to kMaxSparks) leave at `speed` m/s (each between 60% and 100% of it) along
    // `direction` turned at random by up to `spread` (0 straight, 1 any way), fall under `gravity`,
    // shrink from `size` to `endSize` and fade from `startColor` to `endColor`.
    int sparkCount = 14;
    float speed = 1.6f;
    Vector3 direction{0.0f, 1.0f, 0.0f};
    float spread = 0.8f;
    Vector3 gravity{0.0f};
    float size = 0.16f;
    float endSize = 0.05f;
    Color startColor{1.0f, 0.9f, 0.45f, 0.95f};
    Color endColor{1.0f, 0.42f, 0.1f, 0.0f};
    // Share of a spark's life it keeps startColor before fading (0: fades all its life).
    float fadeFrom = 0.0f;
    Shape shape = Shape::Soft;
    Blend blend = Blend::Additive;
    // Turns a second (coins, confetti), each spark between half and all of it, either way.
    float spinSpeed = 0.0f;
    // Confetti: each spark takes one of these colours (the fade's alpha kept); empty keeps the fade's.
    std::vector<Color> palette;
    // The first `boostSeconds` of a play are brighter and larger, by up to 1 + `boost`, easing off.
    float boost = 0.0f;
    float boostSeconds = 0.3f;
    // Sparks stay where they were let go while the object moves on (a trail); otherwise they move
    // with it.
    bool worldSpace = false;

    // Starts from the beginning, also while already playing; so do the effects under it.
    void Play();
    // With the effects under it.
    void Stop();
    bool isPlaying() const;
    // Seconds into the current play; 0 when not playing.
    float playTime() const;
    // Plays begun since creation.
    int playCount() const { return playCount_; }
    // How many sparks the effect has: sparkCount within 0..kMaxSparks.
    int sparkLimit() const;
    // The `index`-th spark now; false when it is not in the air (not playing, not let go yet, or
    // beyond sparkCount).
    bool SparkAt(int index, Spark& out) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    // After the frame's motion, so a stream's trail starts where its object is drawn.
    void LateUpdate() override;

private:
    // Which life of a stream's spark this is (0 for a burst), and its age in it; false before it is let go.
    bool LifeOf(int index, std::int64_t& life, float& age) const;
    void PlayThis();

    double startedAt_ = 0.0;
    bool playing_ = false;
    int playCount_ = 0;
    // World-space sparks: where and in which life each was let go. Sized at a play; a later play of
    // no more sparks reuses them.
    std::vector<Vector3> letGoAt_;
    std::vector<std::int64_t> letGoLife_;
    // The next spark of a world-space stream to be let go.
    int nextLetGo_ = 0;
};

}  // namespace platform
