/*
 * Gives a ball the colours of a look by two routes. When the component starts, it reads the worn
 * look from the saved wardrobe and applies it only if that look has a price; the shop panel calls
 * the static method itself for a ball that already exists. Both routes end in the same writes to
 * the body's material and the two flame systems.
 */
#include "game/Shop/BallLookWearer.h"

#include "game/BallSystems/Ball.h"
#include "game/Core/Save/SimpleSaver.h"
#include "game/Shop/ShopCatalogue.h"
#include "game/Shop/Wardrobe.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"

namespace VALMOR::Shop {

namespace {

const int kBaseColorId = platform::Material::PropertyToID("_BaseColor");

void Colour(platform::ParticleSystem* flames, const BallLook& look) {
    if (!flames) return;
    flames->startColor = look.trail;
    flames->endColor = look.trailFade;
}

}  // namespace

void BallLookWearer::Apply(BallSystems::Ball& ball, const BallLook& look) {
    // Body and flames are tested separately, so a ball lacking one of them still gets the others
    // coloured.
    if (platform::Renderer* body = ball.ballRenderer.get())
        body->material().SetColor(kBaseColorId, look.ball);
    Colour(ball.fireTrail.get(), look);
    Colour(ball.fireUpwards.get(), look);
}

void BallLookWearer::Start() {
    Core::Save::SimpleSaver* saver = Core::Save::SimpleSaver::Instance();
    if (!catalogue || !saver || !ball) return;
    const Wardrobe wardrobe(*catalogue, saver->Wardrobe);
    // The default look is the template's own, in-hand flames included: nothing to change.
    const ShopItem& worn = wardrobe.Worn(ShopSlot::Ball);
    if (worn.price > 0) Apply(*ball, worn.ball);
}

}  // namespace VALMOR::Shop
