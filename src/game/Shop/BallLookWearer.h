#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace VALMOR::BallSystems {
class Ball;
}

namespace VALMOR::Shop {

struct BallLook;
class ShopCatalogue;

// On the ball's template: gives the ball the look the shop's wardrobe chose when it first shows; a
// ball wearing the default look (chosen or not) keeps its authored one.
class BallLookWearer final : public platform::Component {
public:
    platform::Ref<BallSystems::Ball> ball;
    const ShopCatalogue* catalogue = nullptr;

    // Colours the ball's body and its fireball flames (the trail and the flames in the hand).
    static void Apply(BallSystems::Ball& ball, const BallLook& look);

protected:
    void Start() override;
};

}  // namespace VALMOR::Shop
