/*
 * Defines the constants that tell the tween manager how to read and write a Transform. When a slot
 * brings no getter or setter of its own, the manager's Read and Write call the function pair
 * stored here with the slot's target. Each reader packs one or three numbers into a TweenValue,
 * and its writer unpacks the same number, so a tween's given value must have that count too. The
 * Transform cast is unchecked and relies on the Accepts check given to each accessor pair.
 */
#include "engine/tween/TweenProperties.h"

#include "engine/core/Transform.h"
#include "engine/tween/TweenValue.h"

namespace engine {
namespace {

// Only reached for targets that passed the Transform check at creation.
Transform& AsTransform(Component& target) {
    return static_cast<Transform&>(target);
}

}  // namespace

const TweenProperty TweenProperties::Position{
    "Position", [](Component& c) { return TweenValue(AsTransform(c).Position()); },
    [](Component& c, const TweenValue& v) { AsTransform(c).SetPosition(v.AsVector3()); },
    TweenProperty::Accepts<Transform>};

// One axis is written into the current value, so a tween of another axis can run alongside.
const TweenProperty TweenProperties::PositionX{
    "PositionX", [](Component& c) { return TweenValue(AsTransform(c).Position().x); },
    [](Component& c, const TweenValue& v) {
        Transform& t = AsTransform(c);
        // Read afresh at each write: with the object at (1, 5, 0), writing x = 3 gives (3, 5, 0),
        // keeping whatever another tween last put in y.
        Vector3 p = t.Position();
        p.x = v.AsFloat();
        t.SetPosition(p);
    },
    TweenProperty::Accepts<Transform>};

// Can run beside PositionX, but a tween of the whole Position writes all three axes, so whichever
// of them writes last in a frame wins.
const TweenProperty TweenProperties::PositionY{
    "PositionY", [](Component& c) { return TweenValue(AsTransform(c).Position().y); },
    [](Component& c, const TweenValue& v) {
        Transform& t = AsTransform(c);
        Vector3 p = t.Position();
        p.y = v.AsFloat();
        t.SetPosition(p);
    },
    TweenProperty::Accepts<Transform>};

const TweenProperty TweenProperties::LocalPosition{
    "LocalPosition", [](Component& c) { return TweenValue(AsTransform(c).LocalPosition()); },
    [](Component& c, const TweenValue& v) { AsTransform(c).SetLocalPosition(v.AsVector3()); },
    TweenProperty::Accepts<Transform>};

const TweenProperty TweenProperties::LocalPositionY{
    "LocalPositionY", [](Component& c) { return TweenValue(AsTransform(c).LocalPosition().y); },
    [](Component& c, const TweenValue& v) {
        Transform& t = AsTransform(c);
        // Must be the local position, to match the reader and SetLocalPosition; a world position
        // here would shift x and z under a moved parent.
        Vector3 p = t.LocalPosition();
        p.y = v.AsFloat();
        t.SetLocalPosition(p);
    },
    TweenProperty::Accepts<Transform>};

// Despite the short name, this is the local scale, with three components even when all are equal.
const TweenProperty TweenProperties::Scale{
    "Scale", [](Component& c) { return TweenValue(AsTransform(c).LocalScale()); },
    [](Component& c, const TweenValue& v) { AsTransform(c).SetLocalScale(v.AsVector3()); },
    TweenProperty::Accepts<Transform>};

// The angle is a plain number: -360 turns a full circle, 0 to 270 passes 135.
const TweenProperty TweenProperties::Rotation{
    "Rotation", [](Component& c) { return TweenValue(AsTransform(c).Rotation()); },
    [](Component& c, const TweenValue& v) { AsTransform(c).SetRotation(v.AsFloat()); },
    TweenProperty::Accepts<Transform>};

const TweenProperty TweenProperties::LocalRotation{
    "LocalRotation", [](Component& c) { return TweenValue(AsTransform(c).LocalRotation()); },
    [](Component& c, const TweenValue& v) { AsTransform(c).SetLocalRotation(v.AsFloat()); },
    TweenProperty::Accepts<Transform>};

// Has no accessors, so a tween under it must supply both getter and setter. Tweens made through To
// without a property share this one identity.
const TweenProperty TweenProperties::Value{"Value"};

}  // namespace engine
