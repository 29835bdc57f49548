#pragma once

namespace content {

// Sizes of the level pieces that the throw geometry depends on (metres, kilograms). The player's
// column top is the world origin; a stand stands on its column's top. The release point is about
// 3 m above the player's column top and the ring about 1.5 m above the stand's. The right-power
// throw, at the speed its power curve gives, tops out 0.46 to 0.83 m above the apex points of the
// step tables and crosses them about 0.2 m to the side (released at x = 0.38): obstacles placed at
// an apex point leave their way through that much higher (ObstacleBuilder's kRingRise).
struct PieceLayout {
    static constexpr float kColumnRadius = 0.7f;
    static constexpr float kColumnDepth = 30.0f;

    static constexpr float kBallRadius = 0.12f;
    static constexpr float kBallCoreRadius = 0.06f;
    static constexpr float kCloseCallRadius = 0.4f;
    static constexpr float kBallMass = 0.6f;

    // The post's authored height is the ring's height above the column top.
    static constexpr float kPostHeight = 1.5f;
    static constexpr float kArmLength = 0.5f;
    static constexpr float kRimRadius = 0.3f;
    static constexpr float kRimTube = 0.02f;
    static constexpr int kRimPieces = 16;
    static constexpr float kCoreHalfWidth = 0.15f;
    static constexpr float kCoreThickness = 0.05f;

    // The character is drawn 1.8 m tall and scaled up to reach the release height.
    static constexpr float kPlayerScale = 1.3f;
};

}  // namespace content
