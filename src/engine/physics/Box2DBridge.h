#pragma once
// Conversions between the engine's values and Box2D's, shared by the physics sources only.

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_math.h>
#include <box2d/b2_polygon_shape.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/core/Vector2.h"
#include "engine/physics/Collider.h"

namespace engine::physics_bridge {

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
// Box2D's solver and shape tests misbehave on shapes without area; smaller sizes are raised to
// this (a twentieth of a pixel at the game's zoom).
constexpr float kMinExtent = 0.0005f;

inline b2Vec2 ToB2(Vector2 v) {
    return {v.x, v.y};
}
inline Vector2 FromB2(const b2Vec2& v) {
    return {v.x, v.y};
}
inline bool IsFinite(Vector2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

inline Collider* ColliderOf(b2Fixture* fixture) {
    return reinterpret_cast<Collider*>(fixture->GetUserData().pointer);
}

struct Pose {
    Vector2 position;
    float angle = 0;  // degrees
    bool valid = false;
};

inline Pose ReadPose(const Transform& transform) {
    Pose pose{transform.Position().XY(), transform.Rotation()};
    pose.valid = IsFinite(pose.position) && std::isfinite(pose.angle);
    return pose;
}

// Query-only shapes belong to no category, so Box2D's default filter pairs them with nothing.
inline b2Filter FilterFor(bool queryOnly) {
    b2Filter filter;
    if (queryOnly) {
        filter.categoryBits = 0;
        filter.maskBits = 0;
    }
    return filter;
}

inline float SafeExtent(float value) {
    const float magnitude = std::fabs(value);
    return std::isfinite(magnitude) ? std::max(magnitude, kMinExtent) : kMinExtent;
}

inline ColliderShape Sanitize(ColliderShape shape) {
    if (!IsFinite(shape.centre)) shape.centre = {};
    shape.halfExtents = {SafeExtent(shape.halfExtents.x), SafeExtent(shape.halfExtents.y)};
    shape.radius = SafeExtent(shape.radius);
    return shape;
}

inline void WriteBox(const ColliderShape& shape, b2PolygonShape& box) {
    box.SetAsBox(shape.halfExtents.x, shape.halfExtents.y, ToB2(shape.centre), 0);
}

inline void WriteCircle(const ColliderShape& shape, b2CircleShape& circle) {
    circle.m_p = ToB2(shape.centre);
    circle.m_radius = shape.radius;
}

}  // namespace engine::physics_bridge
