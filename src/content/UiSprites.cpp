/*
 * Draws the interface icons in code and collects them into a sprite sheet under their names. The
 * drawing functions build masks from Fill and Cut calls on simple shapes, in coordinates from 0 to
 * 1 with y pointing up, and Build adds the finished masks to the sheet. A cut takes away only what
 * was filled before it, so the order of calls matters. The speaker and the phone are shared bases
 * to which the on and off variants add their marks.
 */
#include "content/UiSprites.h"

#include <cmath>
#include <vector>

#include "platform/ui/SpriteMask.h"

namespace content {

namespace {

using platform::SpriteMask;
using platform::Vector2;

// Icons are drawn at this size and scaled by their rects; 128 pixels stay sharp on the largest buttons.
constexpr int kIconSize = 128;

// A bar from `inner` to `outer` radius along `degrees`, `halfWidth` either side.
SpriteMask::Distance Spoke(Vector2 centre, float degrees, float inner, float outer, float halfWidth) {
    // At 0 degrees the corners run (inner, -halfWidth), (outer, -halfWidth), (outer, halfWidth),
    // (inner, halfWidth) from the centre: counter-clockwise, like the other polygons here.
    const Vector2 along{std::cos(glm::radians(degrees)), std::sin(glm::radians(degrees))};
    const Vector2 side{-along.y, along.x};
    return SpriteMask::ConvexPolygon(
        {centre + inner * along - halfWidth * side, centre + outer * along - halfWidth * side,
         centre + outer * along + halfWidth * side, centre + inner * along + halfWidth * side});
}

SpriteMask Gear() {
    const Vector2 centre{0.5f, 0.5f};
    SpriteMask mask(kIconSize);
    mask.Fill(SpriteMask::Circle(centre, 0.31f));
    // Eight teeth 45 degrees apart close the circle. They begin at 0.2, inside the disc of radius
    // 0.31, so no gap shows, and the hole of 0.13 stays clear of their inner ends.
    for (int tooth = 0; tooth < 8; ++tooth)
        mask.Fill(Spoke(centre, 45.0f * static_cast<float>(tooth), 0.2f, 0.42f, 0.075f));
    mask.Cut(SpriteMask::Circle(centre, 0.13f));
    return mask;
}

// A loudspeaker on the left half.
SpriteMask Speaker() {
    SpriteMask mask(kIconSize);
    mask.Fill(SpriteMask::RoundedBox({0.26f, 0.5f}, {0.08f, 0.11f}, 0.02f));
    // The cone's narrow end, 0.39 to 0.61, is as tall as the box and starts at 0.3, before the box
    // ends at 0.34, so the two overlap.
    mask.Fill(SpriteMask::ConvexPolygon({{0.3f, 0.39f}, {0.5f, 0.2f}, {0.5f, 0.8f}, {0.3f, 0.61f}}));
    return mask;
}

SpriteMask SoundOn() {
    SpriteMask mask = Speaker();
    mask.Fill(SpriteMask::Arc({0.5f, 0.5f}, 0.14f, 0.035f, -50.0f, 50.0f));
    mask.Fill(SpriteMask::Arc({0.5f, 0.5f}, 0.27f, 0.035f, -50.0f, 50.0f));
    return mask;
}

SpriteMask SoundOff() {
    SpriteMask mask = Speaker();
    mask.Fill(SpriteMask::Segment({0.62f, 0.38f}, {0.84f, 0.62f}, 0.04f));
    mask.Fill(SpriteMask::Segment({0.62f, 0.62f}, {0.84f, 0.38f}, 0.04f));
    return mask;
}

// A phone with its screen cut out.
SpriteMask Phone() {
    SpriteMask mask(kIconSize);
    mask.Fill(SpriteMask::RoundedBox({0.5f, 0.5f}, {0.16f, 0.29f}, 0.06f));
    // Centred 0.02 higher than the body, which leaves a frame 0.11 thick below the screen and 0.07
    // above.
    mask.Cut(SpriteMask::RoundedBox({0.5f, 0.52f}, {0.1f, 0.2f}, 0.02f));
    return mask;
}

SpriteMask VibrationOn() {
    SpriteMask mask = Phone();
    for (const float side : {-1.0f, 1.0f}) {
        // Mirrors the zigzag about the middle: near and far are 0.26 and 0.18 on the left, 0.74
        // and 0.82 on the right, clear of the phone's sides at 0.34 and 0.66.
        const float near = 0.5f + side * 0.24f;
        const float far = 0.5f + side * 0.32f;
        mask.Fill(SpriteMask::Segment({near, 0.34f}, {far, 0.42f}, 0.025f));
        mask.Fill(SpriteMask::Segment({far, 0.42f}, {near, 0.5f}, 0.025f));
        mask.Fill(SpriteMask::Segment({near, 0.5f}, {far, 0.58f}, 0.025f));
        mask.Fill(SpriteMask::Segment({far, 0.58f}, {near, 0.66f}, 0.025f));
    }
    return mask;
}

SpriteMask VibrationOff() {
    SpriteMask mask = Phone();
    // A clear margin around the slash keeps it readable over the phone.
    mask.Cut(SpriteMask::Segment({0.22f, 0.2f}, {0.78f, 0.8f}, 0.075f));
    // Must follow the cut, which would erase it; 0.075 less 0.035 leaves a gap of 0.04 on each
    // side.
    mask.Fill(SpriteMask::Segment({0.22f, 0.2f}, {0.78f, 0.8f}, 0.035f));
    return mask;
}

// A shopping bag with its handle.
SpriteMask Shop() {
    SpriteMask mask(kIconSize);
    mask.Fill(SpriteMask::RoundedBox({0.5f, 0.4f}, {0.27f, 0.22f}, 0.05f));
    // The bag's top edge is at 0.4 + 0.22 = 0.62, the height of the arc's centre, so the half
    // circle stands on it.
    mask.Fill(SpriteMask::Arc({0.5f, 0.62f}, 0.13f, 0.035f, 0.0f, 180.0f));
    mask.Cut(SpriteMask::Circle({0.4f, 0.5f}, 0.03f));
    mask.Cut(SpriteMask::Circle({0.6f, 0.5f}, 0.03f));
    return mask;
}

SpriteMask Dot() {
    SpriteMask mask(kIconSize);
    mask.Fill(SpriteMask::Circle({0.5f, 0.5f}, 0.46f));
    return mask;
}

// A coin seen face on: a rim, and a bar struck across its face.
SpriteMask Coin() {
    SpriteMask mask(kIconSize);
    mask.Fill(SpriteMask::Circle({0.5f, 0.5f}, 0.46f));
    // The ring cut from 0.325 to 0.375 leaves the rim outside it, up to 0.46.
    mask.Cut(SpriteMask::Arc({0.5f, 0.5f}, 0.35f, 0.025f, 0.0f, 360.0f));
    mask.Cut(SpriteMask::RoundedBox({0.5f, 0.5f}, {0.06f, 0.2f}, 0.04f));
    return mask;
}

// A ball with its seams cut out.
SpriteMask Ball() {
    SpriteMask mask(kIconSize);
    mask.Fill(SpriteMask::Circle({0.5f, 0.5f}, 0.46f));
    mask.Cut(SpriteMask::Segment({0.04f, 0.5f}, {0.96f, 0.5f}, 0.022f));
    mask.Cut(SpriteMask::Segment({0.5f, 0.04f}, {0.5f, 0.96f}, 0.022f));
    // The side seams are mirrored by their angles and reach 0.35 and 0.65 on the middle line.
    mask.Cut(SpriteMask::Arc({0.05f, 0.5f}, 0.3f, 0.022f, -60.0f, 60.0f));
    mask.Cut(SpriteMask::Arc({0.95f, 0.5f}, 0.3f, 0.022f, 120.0f, 240.0f));
    return mask;
}

// A hand pointing up: the finger over a rounded fist.
SpriteMask Hand() {
    SpriteMask mask(kIconSize);
    mask.Fill(SpriteMask::Segment({0.45f, 0.5f}, {0.45f, 0.88f}, 0.08f));
    mask.Fill(SpriteMask::RoundedBox({0.52f, 0.32f}, {0.2f, 0.2f}, 0.1f));
    mask.Fill(SpriteMask::Segment({0.32f, 0.36f}, {0.24f, 0.5f}, 0.06f));
    return mask;
}

SpriteMask City() {
    SpriteMask mask(kIconSize);
    // The three towers share a base at 0.14 (0.4 - 0.26, 0.48 - 0.34, 0.36 - 0.22), which the
    // ground slab from 0.1 to 0.18 covers.
    mask.Fill(SpriteMask::RoundedBox({0.22f, 0.4f}, {0.1f, 0.26f}, 0.02f));
    mask.Fill(SpriteMask::RoundedBox({0.45f, 0.48f}, {0.11f, 0.34f}, 0.02f));
    mask.Fill(SpriteMask::RoundedBox({0.7f, 0.36f}, {0.1f, 0.22f}, 0.02f));
    mask.Fill(SpriteMask::RoundedBox({0.5f, 0.14f}, {0.42f, 0.04f}, 0.02f));
    for (const float y : {0.58f, 0.68f}) mask.Cut(SpriteMask::RoundedBox({0.45f, y}, {0.05f, 0.03f}, 0.005f));
    return mask;
}

SpriteMask Clouds() {
    SpriteMask mask(kIconSize);
    mask.Fill(SpriteMask::Circle({0.36f, 0.46f}, 0.17f));
    mask.Fill(SpriteMask::Circle({0.56f, 0.54f}, 0.21f));
    mask.Fill(SpriteMask::Circle({0.74f, 0.44f}, 0.15f));
    // Gives the cloud a flat base at 0.28, just below the lowest circles at 0.29.
    mask.Fill(SpriteMask::RoundedBox({0.55f, 0.36f}, {0.32f, 0.08f}, 0.08f));
    return mask;
}

// An island with a palm.
SpriteMask Islands() {
    SpriteMask mask(kIconSize);
    mask.Fill(SpriteMask::Arc({0.5f, 0.0f}, 0.26f, 0.14f, 20.0f, 160.0f));
    mask.Fill(SpriteMask::Segment({0.5f, 0.3f}, {0.56f, 0.7f}, 0.03f));
    // The two fronds curve away from the trunk's upper end: their inner ends lie near x 0.57 and
    // 0.55, both about 0.65 high.
    mask.Fill(SpriteMask::Arc({0.42f, 0.6f}, 0.16f, 0.035f, 20.0f, 100.0f));
    mask.Fill(SpriteMask::Arc({0.7f, 0.6f}, 0.16f, 0.035f, 80.0f, 160.0f));
    return mask;
}

SpriteMask Lollipops() {
    SpriteMask mask(kIconSize);
    mask.Fill(SpriteMask::Circle({0.5f, 0.62f}, 0.26f));
    // The arc stops at 300 degrees, so the swirl stays open and the middle stays joined to the
    // rim.
    mask.Cut(SpriteMask::Arc({0.5f, 0.62f}, 0.14f, 0.03f, 0.0f, 300.0f));
    mask.Fill(SpriteMask::Segment({0.5f, 0.36f}, {0.5f, 0.06f}, 0.035f));
    return mask;
}

// A stadium's stand: rows of seats widening to the pitch, under a roof with a floodlight at each end.
SpriteMask Tribunes() {
    SpriteMask mask(kIconSize);
    mask.Fill(SpriteMask::ConvexPolygon({{0.1f, 0.2f}, {0.9f, 0.2f}, {0.8f, 0.6f}, {0.2f, 0.6f}}));
    // Three gaps split the stand, 0.2 to 0.6 high, into four rows.
    for (const float y : {0.3f, 0.4f, 0.5f}) mask.Cut(SpriteMask::Segment({0.0f, y}, {1.0f, y}, 0.018f));
    mask.Fill(SpriteMask::RoundedBox({0.5f, 0.66f}, {0.4f, 0.035f}, 0.015f));
    mask.Fill(SpriteMask::RoundedBox({0.5f, 0.1f}, {0.44f, 0.035f}, 0.015f));
    for (const float x : {0.17f, 0.83f}) {
        mask.Fill(SpriteMask::Segment({x, 0.66f}, {x, 0.82f}, 0.025f));
        mask.Fill(SpriteMask::RoundedBox({x, 0.86f}, {0.09f, 0.05f}, 0.02f));
        for (const float dx : {-0.04f, 0.04f}) mask.Cut(SpriteMask::Circle({x + dx, 0.86f}, 0.02f));
    }
    return mask;
}

// A parking sign: a "P" cut out of a rounded square.
SpriteMask Parking() {
    SpriteMask mask(kIconSize);
    mask.Fill(SpriteMask::RoundedBox({0.5f, 0.5f}, {0.4f, 0.4f}, 0.1f));
    mask.Cut(SpriteMask::Segment({0.4f, 0.25f}, {0.4f, 0.72f}, 0.055f));
    // The bowl ends at 0.6 + 0.12 = 0.72 and 0.6 - 0.12 = 0.48, the heights at which the next two
    // strokes join it to the stem.
    mask.Cut(SpriteMask::Arc({0.48f, 0.6f}, 0.12f, 0.055f, -90.0f, 90.0f));
    mask.Cut(SpriteMask::Segment({0.4f, 0.72f}, {0.48f, 0.72f}, 0.055f));
    mask.Cut(SpriteMask::Segment({0.4f, 0.48f}, {0.48f, 0.48f}, 0.055f));
    return mask;
}

// A padlock: the shackle's arc over the body, a keyhole cut in it.
SpriteMask Lock() {
    SpriteMask mask(kIconSize);
    mask.Fill(SpriteMask::Arc({0.5f, 0.55f}, 0.17f, 0.055f, 0.0f, 180.0f));
    // The legs continue from the arc's ends at 0.5 - 0.17 and 0.5 + 0.17, and run 0.05 into the
    // body, whose top is at 0.5.
    mask.Fill(SpriteMask::Segment({0.33f, 0.45f}, {0.33f, 0.55f}, 0.055f));
    mask.Fill(SpriteMask::Segment({0.67f, 0.45f}, {0.67f, 0.55f}, 0.055f));
    mask.Fill(SpriteMask::RoundedBox({0.5f, 0.3f}, {0.3f, 0.2f}, 0.05f));
    mask.Cut(SpriteMask::Circle({0.5f, 0.34f}, 0.055f));
    mask.Cut(SpriteMask::Segment({0.5f, 0.2f}, {0.5f, 0.32f}, 0.025f));
    return mask;
}

// A sleeved shirt seen from the front, a round collar cut at the top.
SpriteMask Shirt() {
    SpriteMask mask(kIconSize);
    mask.Fill(SpriteMask::RoundedBox({0.5f, 0.42f}, {0.22f, 0.34f}, 0.04f));
    mask.Fill(SpriteMask::ConvexPolygon({{0.28f, 0.76f}, {0.06f, 0.6f}, {0.16f, 0.46f}, {0.3f, 0.54f}}));
    mask.Fill(SpriteMask::ConvexPolygon({{0.72f, 0.76f}, {0.7f, 0.54f}, {0.84f, 0.46f}, {0.94f, 0.6f}}));
    // The body's top is at 0.76, so the circle reaches 0.07 into it.
    mask.Cut(SpriteMask::Circle({0.5f, 0.79f}, 0.1f));
    return mask;
}

// A cross, for closing a panel.
SpriteMask Close() {
    SpriteMask mask(kIconSize);
    mask.Fill(SpriteMask::Segment({0.25f, 0.25f}, {0.75f, 0.75f}, 0.07f));
    mask.Fill(SpriteMask::Segment({0.25f, 0.75f}, {0.75f, 0.25f}, 0.07f));
    return mask;
}

SpriteMask RoundedSquare() {
    SpriteMask mask(kIconSize);
    mask.Fill(SpriteMask::RoundedBox({0.5f, 0.5f}, {0.48f, 0.48f}, 0.2f));
    return mask;
}

}  // namespace

platform::SpriteSheet UiSprites::Build() {
    platform::SpriteSheet sheet;
    sheet.Add(kRoundedSquare, RoundedSquare());
    sheet.Add(kSettings, Gear());
    sheet.Add(kSoundOn, SoundOn());
    sheet.Add(kSoundOff, SoundOff());
    sheet.Add(kVibrationOn, VibrationOn());
    sheet.Add(kVibrationOff, VibrationOff());
    sheet.Add(kShop, Shop());
    sheet.Add(kDot, Dot());
    sheet.Add(kCoin, Coin());
    sheet.Add(kBall, Ball());
    sheet.Add(kHand, Hand());
    sheet.Add(kLock, Lock());
    sheet.Add(kShirt, Shirt());
    sheet.Add(kClose, Close());
    // These six location names are the ones RegisterLocationPictures gives the content library, so
    // a picture registered there needs its mask added here.
    sheet.Add(kLocationCity, City());
    sheet.Add(kLocationClouds, Clouds());
    sheet.Add(kLocationIslands, Islands());
    sheet.Add(kLocationLollipops, Lollipops());
    sheet.Add(kLocationTribunes, Tribunes());
    sheet.Add(kLocationParking, Parking());
    return sheet;
}

}  // namespace content
