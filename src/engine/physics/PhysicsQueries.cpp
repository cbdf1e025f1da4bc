// The ray and overlap queries of the physics world.

#include <box2d/b2_body.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_distance.h>
#include <box2d/b2_world.h>
#include <box2d/b2_world_callbacks.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Box2DBridge.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

using namespace physics_bridge;

namespace {

// Shapes closer than this count as touching.
constexpr float kTouchTolerance = 10.0f * b2_epsilon;

// Box2D hands over fixtures in tree order, not by distance, so the best hit so far is kept and
// each report is weighed against it.
class ClosestRay final : public b2RayCastCallback {
public:
    explicit ClosestRay(LayerMask mask) : mask_(mask) {}

    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                        float fraction) override {
        Collider* collider = ColliderOf(fixture);
        // Returning -1 makes Box2D pass over this fixture and leave the ray at its present length;
        // 0 would end the whole cast.
        if (collider == nullptr || !mask_.Contains(collider->gameObject()->layer)) return -1;
        // Equal distances go to the older collider, so the answer never depends on tree order.
        const bool better =
            hit.collider == nullptr || fraction < hit.fraction ||
            (fraction == hit.fraction && collider->Sequence() < hit.collider->Sequence());
        if (better) {
            hit.collider = collider;
            hit.point = FromB2(point);
            hit.normal = FromB2(normal);
            hit.fraction = fraction;
        }
        // Cuts the ray at this hit: after one at 0.4, a fixture at 0.6 is no longer reported. The
        // cut is at the hit itself, not short of it, so equal distances can still arrive for the
        // tie rule.
        return fraction;
    }

    RaycastHit2D hit;

private:
    LayerMask mask_;
};

// Box2D pads polygons with a thin skin for its solver; the queries measure the real shapes.
bool Touches(const b2Shape& query, const b2Transform& queryTransform, b2Fixture& fixture) {
    b2DistanceInput input;
    input.proxyA.Set(&query, 0);
    input.proxyB.Set(fixture.GetShape(), 0);
    // A polygon's radius is just the skin, while a circle's is its real size, so only polygons are
    // set to 0.
    if (query.GetType() == b2Shape::e_polygon) input.proxyA.m_radius = 0;
    if (fixture.GetType() == b2Shape::e_polygon) input.proxyB.m_radius = 0;
    input.transformA = queryTransform;
    input.transformB = fixture.GetBody()->GetTransform();
    // With the radii counted, overlap gives a distance of 0: a circle of radius 0.5 whose centre
    // is 0.4 from a box edge touches it.
    input.useRadii = true;
    b2SimplexCache cache;
    // b2Distance reads the cache as a starting guess, and a count of 0 tells it there is none.
    cache.count = 0;
    b2DistanceOutput output;
    b2Distance(&output, &cache, &input);
    return output.distance < kTouchTolerance;
}

// Holds references to the shape, the transform and the result list, so it must not outlive the
// call that made them.
class OverlapCollector final : public b2QueryCallback {
public:
    OverlapCollector(const b2Shape& query, const b2Transform& transform, LayerMask mask,
                     std::vector<Collider*>& results)
        : query_(query), transform_(transform), mask_(mask), results_(results) {}

    bool ReportFixture(b2Fixture* fixture) override {
        Collider* collider = ColliderOf(fixture);
        if (collider == nullptr || !mask_.Contains(collider->gameObject()->layer)) return true;
        // The tree compares enlarged bounding boxes, so a reported fixture may still lie clear of
        // the shape; the exact test decides.
        if (Touches(query_, transform_, *fixture)) results_.push_back(collider);
        return true;
    }

private:
    const b2Shape& query_;
    const b2Transform& transform_;
    LayerMask mask_;
    std::vector<Collider*>& results_;
};

}  // namespace

RaycastHit2D PhysicsWorld::Raycast(Vector2 origin, Vector2 direction, float distance,
                                   LayerMask mask) {
    // Written as a negated comparison so that NaN is turned away too. An infinite distance passes
    // and is cut below.
    if (!(distance > 0) || !IsFinite(origin) || !IsFinite(direction)) return {};
    const float length = direction.Magnitude();
    if (!(length > 0) || !std::isfinite(length)) return {};
    distance = std::min(distance, kMaxRayDistance);
    // Direction need not be normalised: (3, 4) with distance 10 has length 5 and ends at origin +
    // (6, 8).
    const Vector2 end = origin + direction / length * distance;
    // Far from zero a short ray can round away: at x = 1e8 floats are 8 apart, so adding 1 changes
    // nothing. Box2D asserts on a ray without length.
    if (end == origin) return {};
    SyncTransforms();
    ClosestRay callback(mask);
    world_->RayCast(&callback, ToB2(origin), ToB2(end));
    RaycastHit2D hit = callback.hit;
    // The fraction is a share of the cut distance: 0.25 of a ray of 20 gives 5.
    if (hit.collider != nullptr) hit.distance = hit.fraction * distance;
    return hit;
}

// The part both overlap queries share. The list must come in empty, because the sort runs over all
// of it.
void PhysicsWorld::Collect(const b2Shape& query, const b2Transform& transform, const b2AABB& bounds,
                           LayerMask mask, std::vector<Collider*>& results) {
    SyncTransforms();
    OverlapCollector collector(query, transform, mask, results);
    world_->QueryAABB(&collector, bounds);
    // One fixture per collider, so each appears once; creation order keeps runs reproducible.
    std::sort(results.begin(), results.end(),
              [](const Collider* a, const Collider* b) { return a->Sequence() < b->Sequence(); });
}

int PhysicsWorld::OverlapCircle(Vector2 centre, float radius, LayerMask mask,
                                std::vector<Collider*>& results) {
    // Cleared before the checks, so rejected input leaves an empty list and not the previous
    // answer.
    results.clear();
    if (!(radius >= 0) || !std::isfinite(radius) || !IsFinite(centre)) return 0;
    b2CircleShape circle;
    circle.m_p = ToB2(centre);
    circle.m_radius = radius;
    // The circle already carries its centre in world coordinates, so its transform must add
    // nothing.
    b2Transform identity;
    identity.SetIdentity();
    b2AABB bounds;
    bounds.lowerBound = ToB2(centre - Vector2(radius, radius));
    bounds.upperBound = ToB2(centre + Vector2(radius, radius));
    Collect(circle, identity, bounds, mask, results);
    return static_cast<int>(results.size());
}

int PhysicsWorld::OverlapBox(Vector2 centre, Vector2 size, float angle, LayerMask mask,
                             std::vector<Collider*>& results) {
    results.clear();
    if (!(size.x >= 0) || !(size.y >= 0) || !IsFinite(size) || !IsFinite(centre) ||
        !std::isfinite(angle)) {
        return 0;
    }
    // A size of 0 is accepted, but a polygon needs some area, so each half extent has a floor.
    const float hx = std::max(size.x * 0.5f, kMinExtent);
    const float hy = std::max(size.y * 0.5f, kMinExtent);
    b2PolygonShape box;
    box.SetAsBox(hx, hy);
    const b2Transform transform(ToB2(centre), b2Rot(angle * kDegToRad));
    const float c = std::fabs(transform.q.c);
    const float s = std::fabs(transform.q.s);
    // Half extents of the upright box around the turned one: hx 2, hy 1 at 90 degrees has c 0 and
    // s 1, giving (1, 2).
    const Vector2 reach(c * hx + s * hy, s * hx + c * hy);
    b2AABB bounds;
    bounds.lowerBound = ToB2(centre - reach);
    bounds.upperBound = ToB2(centre + reach);
    Collect(box, transform, bounds, mask, results);
    return static_cast<int>(results.size());
}

std::vector<Collider*> PhysicsWorld::OverlapCircleAll(Vector2 centre, float radius,
                                                      LayerMask mask) {
    std::vector<Collider*> results;
    OverlapCircle(centre, radius, mask, results);
    return results;
}

std::vector<Collider*> PhysicsWorld::OverlapBoxAll(Vector2 centre, Vector2 size, float angle,
                                                   LayerMask mask) {
    std::vector<Collider*> results;
    OverlapBox(centre, size, angle, mask, results);
    return results;
}

}  // namespace engine
