/*
 * Puts obstacle pieces together in the scene, each call adding one child object to a parent. Solid
 * draws through Look and then adds a collider chosen from the shape's type, while Ring draws a
 * torus and surrounds its hole with capsules. Both finish in Mark, which records what a touch does
 * to the throw. Positions and rotations are relative to the parent, so a Group can turn or move
 * what is built under it.
 */
#include "content/ObstacleBuilder.h"

#include <cmath>
#include <numbers>
#include <stdexcept>
#include <type_traits>

#include "game/BallSystems/BallCollisionBehaviour.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CompoundCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace content {

using platform::Vector3;

// Carries the local y axis, which runs through a flat ring's hole, onto z.
platform::Quaternion FacingZ() {
    return platform::math::Euler({90.0f, 0.0f, 0.0f});
}

platform::GameObject& ObstacleBuilder::Group(platform::GameObject& parent, const std::string& name,
                                             const Vector3& position, const platform::Quaternion& rotation) {
    platform::GameObject& object = engine_.CreateObject(name, &parent.transform());
    object.transform().SetLocalPositionAndRotation(position, rotation);
    return object;
}

platform::GameObject& ObstacleBuilder::Look(platform::GameObject& parent, const std::string& name,
                                            const platform::MeshShape& shape, const platform::Color& color,
                                            const Vector3& position, const platform::Quaternion& rotation) {
    return kit_.Add(engine_, parent, name, shape, color, position, rotation);
}

platform::GameObject& ObstacleBuilder::Solid(platform::GameObject& parent, const std::string& name,
                                             const platform::MeshShape& shape, const platform::Color& color,
                                             const Vector3& position, const platform::Quaternion& rotation,
                                             ObstacleTouch touch) {
    // The refusal comes before Look, so a rejected shape leaves no drawn object behind. A torus is
    // refused as well as a quad; Ring gives a torus its collider.
    if (std::holds_alternative<platform::QuadShape>(shape) ||
        std::holds_alternative<platform::TorusShape>(shape)) {
        throw std::invalid_argument("ObstacleBuilder::Solid: " + name + " has no collider of its shape");
    }
    platform::GameObject& object = Look(parent, name, shape, color, position, rotation);
    // The branch is picked at compile time for each shape type. A type that matches no branch
    // still compiles but gets no collider, so a new solid shape needs a branch here.
    std::visit(
        [&object](const auto& s) {
            using S = std::decay_t<decltype(s)>;
            if constexpr (std::is_same_v<S, platform::BoxShape>) {
                object.AddComponent<platform::BoxCollider>().SetSize(s.size);
            } else if constexpr (std::is_same_v<S, platform::SphereShape>) {
                object.AddComponent<platform::SphereCollider>().SetRadius(s.radius);
            } else if constexpr (std::is_same_v<S, platform::CapsuleShape>) {
                auto& capsule = object.AddComponent<platform::CapsuleCollider>();
                capsule.SetRadius(s.radius);
                capsule.SetHeight(s.height);
                capsule.SetDirection(1);
            } else if constexpr (std::is_same_v<S, platform::CylinderShape> ||
                                 std::is_same_v<S, platform::ConeShape>) {
                // A radius of 0.5 and a height of 2 give a 1 x 2 x 1 box. Its corners stand out
                // past the round side, and over a cone it keeps the full width up to the tip.
                object.AddComponent<platform::BoxCollider>().SetSize(
                    {2.0f * s.radius, s.height, 2.0f * s.radius});
            }
        },
        shape);
    Mark(object, touch);
    return object;
}

platform::GameObject& ObstacleBuilder::Ring(platform::GameObject& parent, const std::string& name,
                                            float radius, float tube, const platform::Color& color,
                                            const Vector3& position, const platform::Quaternion& rotation,
                                            ObstacleTouch touch) {
    platform::GameObject& ring =
        Look(parent, name, platform::TorusShape{radius, tube, 32, 10}, color, position, rotation);
    auto& collider = ring.AddComponent<platform::CompoundCollider>();
    constexpr int kPieces = 16;
    // The straight line between neighbouring capsule centres: with a radius of 1 and 16 pieces, 2
    // sin(11.25°) is about 0.39.
    const float chord = 2.0f * radius * std::sin(std::numbers::pi_v<float> / kPieces);
    for (int i = 0; i < kPieces; ++i) {
        const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / kPieces;
        // The circle's tangent at this angle. Piece 4 of 16 sits at (0, 0, radius) and points
        // along -x.
        const Vector3 along{-std::sin(angle), 0.0f, std::cos(angle)};
        // LookRotation aims the capsule's z along the tangent. The extra two tube radii are for
        // the round caps, which overlap the neighbours' and close the ring, leaving a hole of
        // about radius minus tube.
        collider.AddCapsule(radius * Vector3(std::cos(angle), 0.0f, std::sin(angle)),
                            platform::math::LookRotation(along), tube, chord + 2.0f * tube, 2);
    }
    Mark(ring, touch);
    return ring;
}

// Adds a fresh component on each call, and Solid and Ring already call it, so use it directly only
// on objects made another way. Either kind of touch breaks the clear shot; the switch adds the
// rest.
void ObstacleBuilder::Mark(platform::GameObject& object, ObstacleTouch touch) {
    auto& marks = object.AddComponent<VALMOR::BallSystems::BallCollisionBehaviour>();
    marks.IsClearShotBreaker = true;
    switch (touch) {
        case ObstacleTouch::Solid:
            marks.IsCloseCallObject = true;
            break;
        case ObstacleTouch::Board:
            marks.IsMoneyRewardGiver = true;
            marks.IsBallHitEffectInvoker = true;
            break;
    }
}

// Gravity is off and the body is kinematic, so its motion has to come from whatever drives the
// object. Call it once per object, since each call adds a Rigidbody.
platform::Rigidbody& ObstacleBuilder::Kinematic(platform::GameObject& moving) {
    auto& body = moving.AddComponent<platform::Rigidbody>();
    body.SetKinematic(true);
    body.SetUseGravity(false);
    return body;
}

}  // namespace content
