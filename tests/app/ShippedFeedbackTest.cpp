// What a player hears and sees of each event in the shipped game, played by the bot: the sound of
// every event, and the miss's fading ball.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/Autoplayer.h"
#include "app/RunTally.h"
#include "content/Scenes.h"
#include "game/BallSystems/Ball.h"
#include "game/BallSystems/BallManager.h"
#include "game/PlayerSystems/Player.h"
#include "harness/GameHarness.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawableRegistry.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"

namespace app {
namespace {

// The clips played, by name with its variant number dropped ("CoinTick3" counts as "CoinTick"), and
// how often.
std::map<std::string, int> Heard(platform::Engine& engine) {
    std::map<std::string, int> heard;
    const auto& backend = dynamic_cast<const platform::RecordingAudioBackend&>(engine.audio().backend());
    for (const auto& play : backend.plays()) {
        std::string name = play.clip.name();
        while (!name.empty() && (std::isdigit(static_cast<unsigned char>(name.back())) != 0 ||
                                 name.back() == '+' || name.back() == '-'))
            name.pop_back();
        ++heard[name];
    }
    return heard;
}

struct ShippedRun {
    // The bot at `skill` until `levelEnds` levels have ended, then `extraFrames` more.
    ShippedRun(double skill, int levelEnds, int extraFrames,
               const std::function<void(platform::Engine&)>& onFrame = {})
        : bot(skill, 1) {
        game.Start(content::SceneIndex::kBoot);
        platform::Engine& engine = game.engine();
        int after = -1;
        for (int frame = 0; frame < 60 * 60 * 5 && after != 0; ++frame) {
            bot.Tick(engine);
            game.Frame();
            tally.Follow(engine);
            if (after < 0 && tally.counts().levelEnds() >= levelEnds) after = extraFrames;
            if (after > 0) --after;
            if (onFrame) onFrame(engine);
        }
        finished = after == 0;
    }

    harness::GameHarness game{harness::GameHarness::Options{}};
    Autoplayer bot;
    RunTally tally;
    bool finished = false;
};

// Where the win's confetti is on the screen, as shares of its width and height, a second and two
// seconds after the win panel came up, while the camera moves on to frame the finish.
struct ConfettiWatch {
    void operator()(platform::Engine& engine) {
        const platform::ParticleSystem* confetti = nullptr;
        for (const platform::ParticleSystem* effect : engine.drawables().All<platform::ParticleSystem>())
            if (effect->gameObject().name() == "WinConfetti" && effect->isPlaying()) confetti = effect;
        if (!confetti) return;
        const float t = confetti->playTime();
        for (int i = 0; i < 2; ++i) {
            if (seen[i] || t < static_cast<float>(i + 1)) continue;
            const platform::Camera* camera = nullptr;
            for (const platform::Camera* c : engine.drawables().All<platform::Camera>())
                if (c->isMainCamera) camera = c;
            if (!camera) return;
            const platform::Vector3 at = camera->WorldToScreenPoint(confetti->transform().position());
            place[i] = {at.x / static_cast<float>(camera->pixelWidth()),
                        at.y / static_cast<float>(camera->pixelHeight())};
            seen[i] = true;
        }
    }
    bool seen[2] = {false, false};
    platform::Vector2 place[2];
};

TEST(ShippedFeedbackTest, AWonLevelIsHeardFromTheThrowToTheContinueButton) {
    // Three seconds past the win: the continue button shows after two, and the bot presses it.
    ConfettiWatch confetti;
    ShippedRun run(1.0, 1, 60 * 4, [&confetti](platform::Engine& engine) { confetti(engine); });
    ASSERT_TRUE(run.finished);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i + 1);
        ASSERT_TRUE(confetti.seen[i]) << "the win throws confetti";
        EXPECT_NEAR(confetti.place[i].x, 0.5f, 0.02f) << "over the middle of the view";
        EXPECT_NEAR(confetti.place[i].y, 1.0f, 0.05f) << "from its top edge";
    }
    ASSERT_EQ(run.tally.counts().levelsWon, 1);
    const std::map<std::string, int> heard = Heard(run.game.engine());
    const int throws = run.tally.counts().throws;
    ASSERT_GT(throws, 1);
    EXPECT_GE(heard.count("ThrowWhoosh") ? heard.at("ThrowWhoosh") : 0, throws) << "a whoosh for every throw";
    for (const char* sound :
         {"ClearShot", "ClearShotSparkle", "Jump", "Land", "StepRise", "Victory", "ButtonClick"})
        EXPECT_GT(heard.count(sound), 0u) << sound << " never played";
    EXPECT_EQ(heard.count("BallFell"), 0u) << "no ball fell out";
    EXPECT_EQ(heard.count("LoseSting"), 0u);
}

// Watches every missed ball and how it looks from its miss on.
struct MissWatch {
    void operator()(platform::Engine& engine) {
        const auto* player = engine.FindObjectOfType<VALMOR::PlayerSystems::Player>();
        const auto* manager =
            player ? dynamic_cast<const VALMOR::BallSystems::BallManager*>(&player->BallManager()) : nullptr;
        if (const VALMOR::BallSystems::Ball* current = manager ? manager->CurrentBall() : nullptr)
            if (std::none_of(balls.begin(), balls.end(),
                             [current](const auto& seen) { return seen.get() == current; }))
                balls.emplace_back(const_cast<VALMOR::BallSystems::Ball&>(*current));
        // A discarded ball that never scored is a missed one.
        for (const platform::Ref<VALMOR::BallSystems::Ball>& ref : balls) {
            const VALMOR::BallSystems::Ball* ball = ref.get();
            if (!ball || ball->ValidBall() || ball->GotInRing() || !ball->ballRenderer) continue;
            const float alpha = ball->ballRenderer->material().GetColor("_BaseColor").a;
            lowestAlpha = std::min(lowestAlpha, alpha);
            highestAlpha = std::max(highestAlpha, alpha);
        }
    }
    std::vector<platform::Ref<VALMOR::BallSystems::Ball>> balls;
    float lowestAlpha = 1.0f;
    float highestAlpha = 0.0f;
};

// The drawn net is the cloth's: its cords swing under the rim as the balls go through.
TEST(ShippedFeedbackTest, TheNetsCordsSwingAsTheBallsGoThrough) {
    std::map<const platform::LineRenderer*, platform::Vector3> hang;  // a cord's lowest point from its top
    int cords = 0;
    float swing = 0.0f;
    ShippedRun run(1.0, 1, 60, [&](platform::Engine& engine) {
        int seen = 0;
        for (const platform::LineRenderer* line : engine.drawables().All<platform::LineRenderer>()) {
            if (line->gameObject().name() != "NetStrand" || line->positionCount() < 2) continue;
            ++seen;
            const platform::Vector3 now = line->positions().back() - line->positions().front();
            const auto [it, first] = hang.try_emplace(line, now);
            if (!first) swing = std::max(swing, glm::length(now - it->second));
            it->second = now;
        }
        cords = std::max(cords, seen);
    });
    ASSERT_TRUE(run.finished);
    EXPECT_GE(cords, 12) << "a net's twelve columns are drawn";
    EXPECT_GT(swing, 0.01f) << "in one frame a cord moved under its rim";
}

TEST(ShippedFeedbackTest, AMissIsSeenFadingAndHeardFallingAndALossHasItsSting) {
    MissWatch watch;
    ShippedRun run(0.0, 1, 60, [&watch](platform::Engine& engine) { watch(engine); });
    ASSERT_TRUE(run.finished);
    ASSERT_EQ(run.tally.counts().levelsLost, 1);
    const std::map<std::string, int> heard = Heard(run.game.engine());
    EXPECT_EQ(heard.count("BallFell") ? heard.at("BallFell") : 0, run.tally.counts().misses);
    EXPECT_EQ(heard.count("LoseSting") ? heard.at("LoseSting") : 0, 1);
    EXPECT_EQ(heard.count("Victory"), 0u);
    EXPECT_LT(watch.lowestAlpha, 0.05f) << "a missed ball fades out";
    EXPECT_GT(watch.highestAlpha, 0.5f) << "it is seen before it has faded";
}

}  // namespace
}  // namespace app
