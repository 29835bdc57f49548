/*
 * Holds references to two scene objects and reads their world positions afresh on request, so a
 * caller gets where they are now, not where they were when set.
 */
#include "game/LevelServices/TargetingSystem.h"

#include "platform/scene/GameObject.h"

namespace VALMOR::LevelServices {

void TargetingSystem::SetBall(platform::Transform& b) {
    ball = b.gameObject();
}

void TargetingSystem::SetTarget(platform::Transform& t) {
    target = t.gameObject();
}

platform::Vector3 TargetingSystem::BallPos() const {
    return ball->transform().position();
}

platform::Vector3 TargetingSystem::TargetPos() const {
    return target->transform().position();
}

}  // namespace VALMOR::LevelServices
