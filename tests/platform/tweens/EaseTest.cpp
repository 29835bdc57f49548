/*
 * Checks the easing curves through their list, their names and their values at chosen progress.
 * One test holds every listed ease to exact ends and to a name that leads back to it; the next
 * compares curves with each other, which needs no expected numbers. The last pins single curves to
 * known values, since mirror symmetry alone would also accept a wrong curve whose partner is wrong
 * in the same way.
 */
#include "platform/tweens/Ease.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace platform {
namespace {

bool IsInOut(Ease ease) {
    return EaseName(ease).starts_with("InOut");
}

TEST(EaseTest, EveryEaseStartsAtZeroEndsAtOneAndKeepsItsName) {
    // The count is fixed here, so adding or dropping an ease means changing it; a mismatch ends
    // the test before the loop.
    ASSERT_EQ(AllEases().size(), 31u);
    for (Ease ease : AllEases()) {
        const std::string name(EaseName(ease));
        EXPECT_EQ(Evaluate(ease, 0.0f), 0.0f) << name;
        EXPECT_EQ(Evaluate(ease, 1.0f), 1.0f) << name;
        EXPECT_EQ(Evaluate(ease, -0.5f), 0.0f) << name << ": progress before the start holds the start";
        EXPECT_EQ(Evaluate(ease, 1.5f), 1.0f) << name;
        EXPECT_EQ(EaseFromName(name), ease);
    }
    EXPECT_EQ(EaseFromName("OutQuadratic"), std::nullopt);
}

// Out is In played backward, and InOut is symmetric about its middle: a wrong sign, exponent or
// piece of any curve breaks one of these.
TEST(EaseTest, OutMirrorsInAndInOutIsSymmetric) {
    for (Ease ease : AllEases()) {
        const std::string name(EaseName(ease));
        for (float t = 0.05f; t < 1.0f; t += 0.05f) {
            if (name.starts_with("Out")) {
                // Dropping three letters turns OutQuad into Quad, and so into InQuad. InOut names
                // start with In and skip this branch. The dereference relies on every Out ease
                // having an In partner.
                const Ease in = *EaseFromName("In" + name.substr(3));
                EXPECT_NEAR(Evaluate(ease, t), 1.0f - Evaluate(in, 1.0f - t), 1e-5f) << name << " at " << t;
            }
            if (IsInOut(ease)) {
                EXPECT_NEAR(Evaluate(ease, t) + Evaluate(ease, 1.0f - t), 1.0f, 1e-5f) << name << " at " << t;
            }
        }
        if (IsInOut(ease)) {
            EXPECT_NEAR(Evaluate(ease, 0.5f), 0.5f, 1e-6f) << name;
        }
    }
}

TEST(EaseTest, CurvesHaveTheirStandardShapes) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // InOutQuad at 0.25 is half of InQuad at 0.5, so 0.25 / 2 = 0.125; InCirc at 0.6 is 1 - sqrt(1
    // - 0.36) = 0.2.
    for (const Case& c : {
             Case{Ease::Linear, 0.3f, 0.3f},
             Case{Ease::OutQuad, 0.5f, 0.75f},
             Case{Ease::InQuad, 0.5f, 0.25f},
             Case{Ease::InOutQuad, 0.25f, 0.125f},
             Case{Ease::InCubic, 0.5f, 0.125f},
             Case{Ease::InOutCubic, 0.25f, 0.0625f},
             Case{Ease::InQuart, 0.5f, 0.0625f},
             Case{Ease::InQuint, 0.5f, 0.03125f},
             Case{Ease::InOutQuint, 0.25f, 0.015625f},
             Case{Ease::OutSine, 0.5f, std::sqrt(0.5f)},
             Case{Ease::InExpo, 0.5f, 0.03125f},
             Case{Ease::InCirc, 0.6f, 0.2f},
             Case{Ease::OutBounce, 1.0f / 2.75f, 1.0f},  // the first landing
             Case{Ease::OutBounce, 2.0f / 2.75f, 1.0f},
         }) {
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f) << EaseName(c.ease) << " at " << c.t;
    }
    EXPECT_LT(Evaluate(Ease::InBack, 0.3f), 0.0f) << "Back pulls back before it goes";
    EXPECT_GT(Evaluate(Ease::OutBack, 0.7f), 1.0f);
    EXPECT_GT(Evaluate(Ease::OutElastic, 0.1f), 1.0f) << "Elastic overshoots";
    for (float t = 0.0f; t < 1.0f; t += 0.01f) {
        EXPECT_GE(Evaluate(Ease::OutBounce, t), 0.0f);
        EXPECT_LE(Evaluate(Ease::OutBounce, t), 1.0f) << "Bounce never passes the end";
    }
}

}  // namespace
}  // namespace platform
