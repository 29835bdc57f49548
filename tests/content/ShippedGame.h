#pragma once

#include <functional>
#include <optional>

#include "content/GameSession.h"
#include "game/Core/ConfigAssets/ContentLibrary.h"
#include "game/Core/ConfigAssets/ContentPack.h"
#include "platform/di/TemplateLibrary.h"
#include "platform/engine/Engine.h"
#include "platform/store/ScratchDirectory.h"

namespace content {

// The shipped game headless, on the content in content/ (changed by `adjust` if given) and a phone's
// screen of 540 x 1170, booted into level `oneBasedLevel` and played for a second after its first
// ring is there. Frames of 1/60 s, the device clock driven from a fixed date.
class ShippedGame {
public:
    using Adjust = std::function<void(VALMOR::Core::ConfigAssets::ContentPack&)>;

    static constexpr int kWidth = 540;
    static constexpr int kHeight = 1170;

    explicit ShippedGame(int oneBasedLevel = 1, const Adjust& adjust = {});

    platform::Engine& engine() { return session_->engine(); }
    const VALMOR::Core::ConfigAssets::ContentPack& pack() const { return *pack_; }
    // False when no level with a ring came up.
    bool ready() const { return ready_; }
    void Frames(int count);

private:
    platform::ScratchDirectory dir_;
    VALMOR::Core::ConfigAssets::ContentLibrary library_;
    std::optional<VALMOR::Core::ConfigAssets::ContentPack> pack_;
    std::optional<GameSession> session_;
    bool ready_ = false;
};

}  // namespace content
