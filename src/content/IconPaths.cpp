// The icons' drawings: every icon as paths in its unit box (centred on 0, y up), layered from
// the back. Colours are the icons' own; a shape's colour tints them.

#include <array>
#include <cmath>
#include <utility>

#include "content/Icons.h"
#include "content/Palette.h"
#include "engine/render/IconShapes.h"
#include "engine/render/PathBuilder.h"
#include "engine/render/Tessellator.h"

namespace {

using engine::Color;
using engine::Icon;
using engine::IconKind;
using engine::IconLayer;
using engine::PathBuilder;
using engine::Tessellator;
using engine::Vector2;
using V = Vector2;

constexpr Color kWhite = Color::White();
// White at the given opacity, for the highlights laid over the finished colours.
constexpr Color Shine(float alpha) {
    return {1, 1, 1, alpha};
}

// Collects an icon's layers in the order of the Add calls, so whatever is added later covers what
// came before. Done moves the icon out and ends the chain; the maker holds nothing useful after
// it.
class IconMaker {
public:
    // Adds every contour of `path` as one layer each, in `color`.
    IconMaker& Add(PathBuilder path, Color color, bool silhouette = false) {
        // The path is taken by value, so emptying it here leaves a caller's named path untouched
        // unless it was moved in.
        for (auto& contour : path.Take()) {
            IconLayer layer;
            layer.points = std::move(contour);
            layer.color = color;
            layer.silhouette = silhouette;
            // Only a concave contour gets triangles. A convex one keeps an empty list, since its
            // points alone are enough to fill it as a fan.
            if (!Tessellator::IsConvex(layer.points)) {
                Tessellator::Triangulate(layer.points, layer.triangles);
            }
            icon_.layers.push_back(std::move(layer));
        }
        return *this;
    }
    Icon Done() { return std::move(icon_); }

private:
    Icon icon_;
};

// The face sits 0.02 above the rim's centre, which leaves 0.05 of dark rim at the top (0.48 -
// 0.43) but 0.09 at the bottom (0.48 - 0.39), so the coin seems to have thickness.
Icon Coin() {
    return IconMaker()
        .Add(PathBuilder().Circle({0, 0}, 0.48f, 64), Palette::CoinDark, true)
        .Add(PathBuilder().Circle({0, 0.02f}, 0.41f, 64), Palette::Coin)
        .Add(PathBuilder().Circle({0, 0.02f}, 0.31f, 56), Color::FromBytes(232, 164, 26))
        .Add(PathBuilder().Circle({0, 0.01f}, 0.27f, 56), Color::FromBytes(255, 206, 60))
        .Add(PathBuilder().Star({0, 0.005f}, 0.19f, 0.08f, 5), Color::FromBytes(255, 238, 150))
        .Add(PathBuilder().Ellipse({-0.2f, 0.2f}, {0.1f, 0.045f}, 45), Shine(0.55f))
        .Done();
}

// The six facets share their corner points and together fill the outline exactly, so moving a
// named corner moves every facet that meets there and opens no gap. The grown outline behind them
// shows as a thin dark rim.
Icon Gem() {
    const V L{-0.46f, 0.12f}, TL{-0.26f, 0.4f}, TR{0.26f, 0.4f}, R{0.46f, 0.12f};
    const V ML{-0.12f, 0.12f}, MR{0.12f, 0.12f}, B{0, -0.46f};
    const std::array<V, 5> outline{L, TL, TR, R, B};
    const std::array<V, 3> crownLeft{L, TL, ML};
    const std::array<V, 4> table{TL, TR, MR, ML};
    const std::array<V, 3> crownRight{TR, R, MR};
    const std::array<V, 3> pavilionLeft{L, ML, B};
    const std::array<V, 3> pavilionMiddle{ML, MR, B};
    const std::array<V, 3> pavilionRight{MR, R, B};
    return IconMaker()
        .Add(PathBuilder().Polygon(outline).Grow(0.025f), Color::FromBytes(20, 96, 170), true)
        .Add(PathBuilder().Polygon(crownLeft), Color::FromBytes(96, 206, 255))
        .Add(PathBuilder().Polygon(table), Color::FromBytes(160, 232, 255))
        .Add(PathBuilder().Polygon(crownRight), Color::FromBytes(62, 182, 248))
        .Add(PathBuilder().Polygon(pavilionLeft), Color::FromBytes(36, 150, 232))
        .Add(PathBuilder().Polygon(pavilionMiddle), Palette::Gem)
        .Add(PathBuilder().Polygon(pavilionRight), Color::FromBytes(24, 118, 210))
        .Add(PathBuilder().Star({-0.2f, 0.3f}, 0.09f, 0.025f, 4), Shine(0.9f))
        .Done();
}

// Runs from the bottom tip up the left side to the notch at (0, 0.29) and down the right. The
// right half repeats the left one's control points with x negated and in reverse order, so a
// change to one half needs the same change in the other.
PathBuilder HeartPath() {
    PathBuilder p;
    p.MoveTo({0, -0.42f})
        .CubicTo({-0.1f, -0.31f}, {-0.48f, -0.06f}, {-0.48f, 0.16f})
        .CubicTo({-0.48f, 0.35f}, {-0.34f, 0.45f}, {-0.23f, 0.45f})
        .CubicTo({-0.11f, 0.45f}, {-0.03f, 0.38f}, {0, 0.29f})
        .CubicTo({0.03f, 0.38f}, {0.11f, 0.45f}, {0.23f, 0.45f})
        .CubicTo({0.34f, 0.45f}, {0.48f, 0.35f}, {0.48f, 0.16f})
        .CubicTo({0.48f, -0.06f}, {0.1f, -0.31f}, {0, -0.42f})
        .Close();
    return p;
}

// Shrinking the second heart to 0.84 about (0, 0.02) moves its tip from -0.42 to about -0.35, and
// the dark one behind shows as a rim about 0.07 wide there.
Icon Heart() {
    return IconMaker()
        .Add(HeartPath(), Color::FromBytes(196, 34, 68), true)
        .Add(HeartPath().Scale({0, 0.02f}, 0.84f), Palette::Heart)
        .Add(PathBuilder().Ellipse({-0.22f, 0.22f}, {0.085f, 0.05f}, 40), Shine(0.6f))
        .Done();
}

// The shackle is one closed contour, a thick arch 0.115 wide (0.27 - 0.155). Its legs end at y
// 0.02, below the body's top edge at 0.08, so the body, added later, hides their ends.
Icon Lock() {
    PathBuilder shackle;
    shackle.MoveTo({-0.27f, 0.02f}).LineTo({-0.27f, 0.16f});
    // Outer arch from the left leg over to the right one, then the inner arch back.
    for (int i = 0; i <= 24; ++i) {
        // The angle falls from 180 to 0 degrees in steps of 7.5, from left to right over the top:
        // step 12 is the crown at (0, 0.43).
        const float a = 3.14159265f * (1.0f - static_cast<float>(i) / 24.0f);
        shackle.LineTo(V{std::cos(a), std::sin(a)} * 0.27f + V{0, 0.16f});
    }
    shackle.LineTo({0.27f, 0.02f}).LineTo({0.155f, 0.02f}).LineTo({0.155f, 0.16f});
    for (int i = 0; i <= 24; ++i) {
        // Here the angle rises instead, from right to left. Going the same way as the outer arch
        // would make the contour cross itself.
        const float a = 3.14159265f * static_cast<float>(i) / 24.0f;
        shackle.LineTo(V{std::cos(a), std::sin(a)} * 0.155f + V{0, 0.16f});
    }
    shackle.LineTo({-0.155f, 0.02f}).Close();
    // The keyhole's lower part. It overlaps the round part in the same colour, so the two read as
    // one shape.
    const std::array<V, 4> slot{V{-0.035f, -0.15f}, V{0.035f, -0.15f}, V{0.06f, -0.33f},
                                V{-0.06f, -0.33f}};
    return IconMaker()
        .Add(std::move(shackle), Color::FromBytes(150, 158, 182), true)
        .Add(PathBuilder().RoundedRect({-0.37f, -0.47f}, {0.37f, 0.08f}, 0.09f), Palette::UiLock,
             true)
        .Add(PathBuilder().RoundedRect({-0.3f, -0.02f}, {0.3f, 0.03f}, 0.025f), Shine(0.35f))
        .Add(PathBuilder().Circle({0, -0.15f}, 0.075f, 28), Color::FromBytes(56, 60, 82))
        .Add(PathBuilder().Polygon(slot), Color::FromBytes(56, 60, 82))
        .Done();
}

Icon Star() {
    PathBuilder star;
    star.Star({0, -0.03f}, 0.52f, 0.22f, 5);
    PathBuilder inner;
    // A negative amount insets the outline. The star's arguments must equal those of the outer
    // one, or the rim becomes uneven.
    inner.Star({0, -0.03f}, 0.52f, 0.22f, 5).Grow(-0.06f);
    return IconMaker()
        .Add(std::move(star), Color::FromBytes(232, 146, 18), true)
        .Add(std::move(inner), Color::FromBytes(255, 212, 62))
        .Add(PathBuilder().Ellipse({-0.08f, 0.12f}, {0.07f, 0.04f}, 30), Shine(0.55f))
        .Done();
}

// Goes from the main tip down the right side, round the bottom and up the left to a smaller tongue
// at (-0.2, 0.34), then through the dip at (-0.05, 0.2) back to the tip. The dip makes the contour
// concave, so it is drawn by triangles.
PathBuilder FlamePath() {
    PathBuilder p;
    p.MoveTo({0.03f, 0.5f})
        .CubicTo({0.1f, 0.32f}, {0.36f, 0.2f}, {0.36f, -0.08f})
        .CubicTo({0.36f, -0.32f}, {0.19f, -0.47f}, {0, -0.47f})
        .CubicTo({-0.19f, -0.47f}, {-0.36f, -0.32f}, {-0.36f, -0.08f})
        .CubicTo({-0.36f, 0.1f}, {-0.26f, 0.2f}, {-0.2f, 0.34f})
        .CubicTo({-0.13f, 0.25f}, {-0.08f, 0.22f}, {-0.05f, 0.2f})
        .CubicTo({-0.06f, 0.32f}, {-0.02f, 0.42f}, {0.03f, 0.5f})
        .Close();
    return p;
}

// The inner flames shrink about points low in the shape, so they stay near the base while their
// tips drop: at 0.72 about y -0.22 the tip goes from 0.5 to about 0.3, and at 0.44 about -0.3 to
// about 0.05.
Icon Fireball() {
    return IconMaker()
        .Add(FlamePath(), Color::FromBytes(236, 70, 30), true)
        .Add(FlamePath().Scale({0, -0.22f}, 0.72f), Palette::Fire)
        .Add(FlamePath().Scale({0, -0.3f}, 0.44f), Palette::FireCore)
        .Done();
}

// One cartridge 0.26 wide, centred on `x`: straight sides up to y 0.06, then two mirrored curves
// to the nose at 0.47.
PathBuilder BulletPath(float x) {
    PathBuilder p;
    p.MoveTo({x - 0.13f, -0.42f})
        .LineTo({x + 0.13f, -0.42f})
        .LineTo({x + 0.13f, 0.06f})
        .CubicTo({x + 0.13f, 0.27f}, {x + 0.05f, 0.4f}, {x, 0.47f})
        .CubicTo({x - 0.05f, 0.4f}, {x - 0.13f, 0.27f}, {x - 0.13f, 0.06f})
        .Close();
    return p;
}

Icon DoubleShoot() {
    IconMaker maker;
    // Each bullet is finished before the next begins, which works because they do not overlap: the
    // inner edges lie at -0.07 and 0.07, and the rims of 0.03 still leave 0.08 between them.
    // Centres closer together would let the second rim cover the first bullet.
    for (float x : {-0.2f, 0.2f}) {
        maker.Add(BulletPath(x).Grow(0.03f), Color::FromBytes(120, 70, 20), true)
            .Add(BulletPath(x), Color::FromBytes(255, 200, 64))
            .Add(PathBuilder().RoundedRect({x - 0.13f, -0.42f}, {x + 0.13f, -0.26f}, 0.02f),
                 Color::FromBytes(214, 138, 32))
            .Add(PathBuilder().RoundedRect({x - 0.085f, -0.18f}, {x - 0.04f, 0.2f}, 0.02f),
                 Shine(0.45f));
    }
    return maker.Done();
}

// Both layers start from the same corners, one grown by 0.02 and one shrunk by 0.035, so the
// visible rim is about 0.055 wide.
Icon DoubleRate() {
    const std::array<V, 6> bolt{V{0.11f, 0.46f},   V{-0.28f, -0.04f}, V{-0.04f, -0.04f},
                                V{-0.13f, -0.46f}, V{0.28f, 0.06f},   V{0.04f, 0.06f}};
    return IconMaker()
        .Add(PathBuilder().Polygon(bolt).Grow(0.02f), Color::FromBytes(214, 140, 0), true)
        .Add(PathBuilder().Polygon(bolt).Grow(-0.035f), Color::FromBytes(255, 228, 64))
        .Done();
}

// The two bursts need the same radii, point count and angle, so that the inner one's points lie
// within the outer one's.
Icon DoubleDamage() {
    return IconMaker()
        .Add(PathBuilder().Star({0, 0}, 0.5f, 0.3f, 8, 90), Color::FromBytes(226, 44, 64), true)
        .Add(PathBuilder().Star({0, 0}, 0.5f, 0.3f, 8, 90).Grow(-0.07f),
             Color::FromBytes(255, 136, 40))
        .Add(PathBuilder().Circle({0, 0}, 0.15f, 32), Color::FromBytes(255, 222, 96))
        .Done();
}

// The snowflake's six arms with their side branches, strokes of the given extra width.
PathBuilder SnowflakePath(float extra) {
    PathBuilder p;
    for (int arm = 0; arm < 6; ++arm) {
        // The first arm points straight up at 90 degrees and each next one is 60 further on.
        const float a = 3.14159265f * (0.5f + static_cast<float>(arm) / 3.0f);
        const V dir{std::cos(a), std::sin(a)};
        p.Segment({0, 0}, dir * 0.44f, 0.085f + extra);
        const V base = dir * 0.27f;
        for (float side : {-1.0f, 1.0f}) {
            // The branches leave the arm at 0.9 radians, about 52 degrees, to either side.
            // Starting at 0.27 and 0.14 long, they reach about 0.36 along the arm, short of its
            // end at 0.44.
            const float b = a + side * 0.9f;
            p.Segment(base, base + V{std::cos(b), std::sin(b)} * 0.14f, 0.07f + extra);
        }
    }
    return p;
}

// The whole wide flake goes down before the whole narrow one. Layering it arm by arm would draw
// dark edges across light strokes where they meet in the middle.
Icon Freeze() {
    return IconMaker()
        .Add(SnowflakePath(0.06f), Color::FromBytes(40, 120, 206), true)
        .Add(SnowflakePath(0), Color::FromBytes(214, 246, 255))
        .Add(PathBuilder().Star({0, 0}, 0.12f, 0.1f, 6), Color::FromBytes(214, 246, 255))
        .Done();
}

constexpr Color kFace = Palette::BossFace;

// The glints are both shifted by (-0.025, 0.03) from their eyes, not mirrored, so the light comes
// from the upper left in both. The mouth's arc runs from 215 to 325 degrees, centred on 270, the
// bottom of its circle, which makes a smile. None of the four faces marks a silhouette layer.
Icon BossFaceCalm() {
    return IconMaker()
        .Add(PathBuilder().Circle({-0.18f, 0.08f}, 0.085f).Circle({0.18f, 0.08f}, 0.085f), kFace)
        .Add(PathBuilder().Circle({-0.205f, 0.11f}, 0.028f).Circle({0.155f, 0.11f}, 0.028f), kWhite)
        .Add(PathBuilder().Arc({0, 0.02f}, 0.24f, 0.065f, 215, 325), kFace)
        .Done();
}

// The mouth uses the top of its circle instead, 40 to 140 degrees about a low centre, so it curves
// down at the ends. The brows fall from 0.25 outside to 0.14 inside.
Icon BossFaceAngry() {
    return IconMaker()
        .Add(PathBuilder().Circle({-0.18f, 0.04f}, 0.075f).Circle({0.18f, 0.04f}, 0.075f), kFace)
        .Add(PathBuilder()
                 .Segment({-0.34f, 0.25f}, {-0.08f, 0.14f}, 0.075f)
                 .Segment({0.34f, 0.25f}, {0.08f, 0.14f}, 0.075f),
             kFace)
        .Add(PathBuilder().Arc({0, -0.38f}, 0.2f, 0.065f, 40, 140), kFace)
        .Done();
}

// Each eye is two strokes meeting at the inner point (0.12 from the middle), squeezed shut like ">
// <". The last path is a drop beside the brow, from its tip at y 0.34 round the bottom at 0.13 and
// back.
Icon BossFaceHurt() {
    return IconMaker()
        .Add(PathBuilder()
                 .Segment({-0.29f, 0.15f}, {-0.12f, 0.07f}, 0.06f)
                 .Segment({-0.12f, 0.07f}, {-0.29f, -0.01f}, 0.06f)
                 .Segment({0.29f, 0.15f}, {0.12f, 0.07f}, 0.06f)
                 .Segment({0.12f, 0.07f}, {0.29f, -0.01f}, 0.06f),
             kFace)
        .Add(PathBuilder().Ellipse({0, -0.2f}, {0.1f, 0.075f}), kFace)
        .Add(PathBuilder()
                 .MoveTo({0.36f, 0.34f})
                 .CubicTo({0.4f, 0.26f}, {0.42f, 0.22f}, {0.42f, 0.19f})
                 .CubicTo({0.42f, 0.15f}, {0.39f, 0.13f}, {0.36f, 0.13f})
                 .CubicTo({0.33f, 0.13f}, {0.3f, 0.15f}, {0.3f, 0.19f})
                 .CubicTo({0.3f, 0.22f}, {0.32f, 0.26f}, {0.36f, 0.34f})
                 .Close(),
             Color::FromBytes(150, 214, 255))
        .Done();
}

Icon BossFaceDefeated() {
    PathBuilder eyes;
    // Each eye is a cross of two strokes centred on (x, 0.07).
    for (float x : {-0.18f, 0.18f}) {
        eyes.Segment({x - 0.08f, 0.15f}, {x + 0.08f, -0.01f}, 0.055f)
            .Segment({x - 0.08f, -0.01f}, {x + 0.08f, 0.15f}, 0.055f);
    }
    return IconMaker()
        .Add(std::move(eyes), kFace)
        .Add(PathBuilder().Segment({-0.13f, -0.22f}, {0.13f, -0.19f}, 0.055f), kFace)
        .Done();
}

// The hand's parts: a raised index finger, the fist with two folded knuckles and the thumb.
PathBuilder HandPath(float grow) {
    PathBuilder p;
    p.RoundedRect({-0.12f, -0.06f}, {0.05f, 0.48f}, 0.085f)
        .RoundedRect({-0.26f, -0.4f}, {0.3f, 0.08f}, 0.13f)
        .Circle({0.12f, 0.07f}, 0.08f, 28)
        .Circle({0.245f, 0.04f}, 0.072f, 28)
        .Segment({-0.27f, -0.02f}, {-0.08f, -0.15f}, 0.13f);
    // Grown for the dark outline, left as built for the skin. The parts overlap one another, so
    // they form one hand only when each pass has a single colour.
    if (grow != 0) p.Grow(grow);
    return p;
}

// Both outlines, hand and cuff, come before both fills, or the cuff's dark edge would cut across
// the palm. The cuff's outline is written out by hand as its fill widened by 0.035 on every side,
// the same amount as the hand's; change them together.
Icon PointingHand() {
    return IconMaker()
        .Add(HandPath(0.035f), Color::FromBytes(60, 46, 52), true)
        .Add(PathBuilder().RoundedRect({-0.27f, -0.53f}, {0.31f, -0.33f}, 0.05f),
             Color::FromBytes(60, 46, 52), true)
        .Add(HandPath(0), Color::FromBytes(255, 238, 224))
        .Add(PathBuilder().RoundedRect({-0.235f, -0.495f}, {0.275f, -0.365f}, 0.03f),
             Palette::UiButtonBlue)
        .Done();
}

// The settings' cog: eight square teeth round a ring with a hole.
Icon Gear() {
    constexpr int kTeeth = 8;
    constexpr float kPeriod = 6.2831853f / kTeeth;
    std::vector<V> outline;
    for (int tooth = 0; tooth < kTeeth; ++tooth) {
        const float a = kPeriod * static_cast<float>(tooth);
        // Four points per tooth, at ascending angles: root, tip, tip, root. The outer offset of
        // 0.28 must stay below half a period, here 0.39, or neighbouring teeth would run into each
        // other; with 12 teeth half a period is only 0.26.
        for (auto [radius, offset] : {std::pair{0.36f, -0.28f}, std::pair{0.48f, -0.17f},
                                      std::pair{0.48f, 0.17f}, std::pair{0.36f, 0.28f}}) {
            outline.push_back(V{std::cos(a + offset), std::sin(a + offset)} * radius);
        }
    }
    // The hole is not cut out but painted in the panel's colour, so it looks like a hole only on a
    // background of that colour.
    return IconMaker()
        .Add(PathBuilder().Polygon(outline), Color::FromBytes(222, 228, 242), true)
        .Add(PathBuilder().Circle({0, 0}, 0.27f, 48), Color::FromBytes(196, 204, 224))
        .Add(PathBuilder().Circle({0, 0}, 0.14f, 40), Palette::UiPanel)
        .Done();
}

// Draws one icon on request. A new icon needs its own case here as well as its constant, since
// nothing ties the two together.
Icon Make(IconKind kind) {
    switch (static_cast<int>(kind)) {
        case static_cast<int>(Icons::Coin):
            return Coin();
        case static_cast<int>(Icons::Gem):
            return Gem();
        case static_cast<int>(Icons::Heart):
            return Heart();
        case static_cast<int>(Icons::Lock):
            return Lock();
        case static_cast<int>(Icons::Star):
            return Star();
        case static_cast<int>(Icons::Fireball):
            return Fireball();
        case static_cast<int>(Icons::DoubleShoot):
            return DoubleShoot();
        case static_cast<int>(Icons::DoubleRate):
            return DoubleRate();
        case static_cast<int>(Icons::DoubleDamage):
            return DoubleDamage();
        case static_cast<int>(Icons::Freeze):
            return Freeze();
        case static_cast<int>(Icons::BossFaceCalm):
            return BossFaceCalm();
        case static_cast<int>(Icons::BossFaceAngry):
            return BossFaceAngry();
        case static_cast<int>(Icons::BossFaceHurt):
            return BossFaceHurt();
        case static_cast<int>(Icons::BossFaceDefeated):
            return BossFaceDefeated();
        case static_cast<int>(Icons::PointingHand):
            return PointingHand();
        case static_cast<int>(Icons::Gear):
            return Gear();
        default:
            break;
    }
    // A kind without a case gives an icon with no layers, not an error.
    return {};
}

}  // namespace

// Passes the drawing function itself with the number of kinds, so Make must cope with every kind
// below kCount.
void Icons::Install() {
    engine::IconShapes::Install(kCount, Make);
}
