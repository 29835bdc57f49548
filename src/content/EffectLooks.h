#pragma once

#include <vector>

#include "platform/math/Color.h"
#include "platform/render/ParticleSystem.h"

namespace content {

// Looks that several effects share.
struct EffectLooks {
    // The ball as its template draws it, and its fireball's flame from birth to fade: the shop's
    // default ball look puts these back.
    static constexpr platform::Color kBallColor{1.0f, 0.55f, 0.12f, 1.0f};
    static constexpr platform::Color kFlameStart{1.0f, 0.62f, 0.12f, 0.9f};
    static constexpr platform::Color kFlameEnd{0.85f, 0.12f, 0.03f, 0.0f};

    // Confetti colours: bright and apart from every location's sky.
    static const std::vector<platform::Color>& ConfettiPalette() {
        static const std::vector<platform::Color> palette{
            {0.98f, 0.26f, 0.36f, 1.0f}, {1.0f, 0.78f, 0.1f, 1.0f},  {0.2f, 0.78f, 0.35f, 1.0f},
            {0.2f, 0.5f, 1.0f, 1.0f},    {0.72f, 0.3f, 0.95f, 1.0f}, {1.0f, 0.5f, 0.15f, 1.0f}};
        return palette;
    }

    // A won level's confetti over the view; the result panel sizes and aims it at the camera.
    static void SetWinConfetti(platform::ParticleSystem& confetti) {
        confetti.duration = 3.0f;
        confetti.sparkCount = 220;
        confetti.spread = 1.0f;
        confetti.startColor = {1.0f, 1.0f, 1.0f, 1.0f};
        confetti.endColor = {1.0f, 1.0f, 1.0f, 0.0f};
        confetti.fadeFrom = 0.7f;
        confetti.shape = platform::ParticleSystem::Shape::Confetti;
        confetti.blend = platform::ParticleSystem::Blend::Alpha;
        confetti.spinSpeed = 7.0f;
        confetti.palette = ConfettiPalette();
    }
};

}  // namespace content
