/*
 * Runs four UI tweens of one second each through real engine frames, checks them halfway, then
 * destroys the object that three of them drive. The fourth drives a renderer on another object and
 * must still reach its end value.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTweens.h"

namespace platform {
namespace {

TEST(UiTweensTest, DriveTheirValuesToTheEndAndDieWithTheObject) {
    Engine engine;
    GameObject& panel = engine.CreateObject("panel");
    CanvasGroup& group = panel.AddComponent<CanvasGroup>();
    RectTransform& rect = panel.AddComponent<RectTransform>();
    Image& image = panel.AddComponent<Image>();
    Renderer& renderer = engine.CreateObject("fog").AddComponent<Renderer>();
    auto shared = std::make_shared<Material>();
    // The tween has to tint the renderer's own material, so the shared one is kept at hand to
    // check that it gains no fog colour.
    renderer.SetSharedMaterial(shared);
    const int fog = Material::PropertyToID("_FogColor");

    tween::Fade(engine.tweens(), group, 0.0f, 1.0f).SetEase(Ease::Linear);
    tween::AnchorPos(engine.tweens(), rect, {100.0f, -50.0f}, 1.0f).SetEase(Ease::Linear);
    tween::ColorTo(engine.tweens(), image, Color{1, 0, 0, 0.5f}, 1.0f).SetEase(Ease::Linear);
    tween::ColorTo(engine.tweens(), renderer, fog, Color{0, 0, 1, 1}, 1.0f).SetEase(Ease::Linear);

    // Five frames of 0.1 s are half of the second, and with linear easing that is half of the
    // change: alpha from 1 to 0 stands at 0.5, x from 0 to 100 at 50.
    for (int i = 0; i < 5; ++i) engine.Frame(0.1);
    EXPECT_NEAR(group.alpha, 0.5f, 1e-4f);
    EXPECT_NEAR(rect.anchoredPosition.x, 50.0f, 1e-3f);
    EXPECT_NEAR(image.color.g, 0.5f, 1e-4f);
    EXPECT_NEAR(renderer.material().GetColor(fog).b, 0.5f, 1e-4f);
    EXPECT_FALSE(shared->HasColor(fog)) << "the shared material is never tinted";

    // From here on group, rect and image refer to destroyed components, so only the renderer is
    // read.
    engine.Destroy(panel);
    // Six more frames make 1.1 s in all, one frame past the end, so rounding in the summed steps
    // cannot leave the tween unfinished.
    for (int i = 0; i < 6; ++i) engine.Frame(0.1);
    EXPECT_NEAR(renderer.material().GetColor(fog).b, 1.0f, 1e-6f);
    EXPECT_EQ(engine.tweens().ActiveCount(), 0);
}

}  // namespace
}  // namespace platform
