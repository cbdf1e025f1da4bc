#pragma once
// The game's way to make and control tweens on the running engine:
//
//   tween = Tweens::Move(transform(), endPos, Duration).OnComplete([this] { OnCompleteMove(); });
//   Tweens::To(this, [this] { return count; }, [this](int v) { count = v; }, coins, 0.5f);
//   Tweens::Kill(transform(), TweenProperties::Position);
//
// Every tween starts from the property's value when it begins (after its delay), not when it is
// made, and the game-time ones stop while the game is paused.

#include <type_traits>
#include <utility>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenProperties.h"
#include "engine/tween/TweenProperty.h"
#include "engine/tween/TweenValue.h"

namespace engine {

class Component;
class Transform;

class Tweens {
public:
    // World position, whole or one axis.
    static Tween Move(Transform* target, Vector3 end, float duration);
    static Tween MoveX(Transform* target, float x, float duration);
    static Tween MoveY(Transform* target, float y, float duration);
    static Tween LocalMove(Transform* target, Vector3 end, float duration);
    static Tween LocalMoveY(Transform* target, float y, float duration);
    // Local scale, per axis or the same on all three.
    static Tween Scale(Transform* target, Vector3 end, float duration);
    static Tween Scale(Transform* target, float end, float duration);
    // Degrees about z, as a number: from 0, 270 passes 135; relative -360 is a full turn.
    static Tween Rotate(Transform* target, float degrees, float duration);
    static Tween LocalRotate(Transform* target, float degrees, float duration);

    // Any property that knows how to read and write itself (TweenProperty).
    static Tween To(Component* target, const TweenProperty& property, const TweenValue& end,
                    float duration);
    static Tween To(Component*, const TweenProperty&&, const TweenValue&, float) = delete;

    // A float, int (whole numbers, rounded to nearest), Vector2, Vector3 or Color through a
    // getter and a setter, bound to `owner`: dropped when the owner is destroyed. The value
    // type is the getter's. Killed by Kill(owner) or Kill(owner, property).
    template <class Getter, class Setter>
    requires TweenValue::Holds<TweenValueOf<Getter>>
    static Tween To(Component* owner, Getter getter, Setter setter, TweenValueOf<Getter> end,
                    float duration) {
        return To(owner, TweenProperties::Value, std::move(getter), std::move(setter), end,
                  duration);
    }
    template <class Getter, class Setter>
    requires TweenValue::Holds<TweenValueOf<Getter>>
    static Tween To(Component* owner, const TweenProperty& property, Getter getter, Setter setter,
                    TweenValueOf<Getter> end, float duration) {
        using T = TweenValueOf<Getter>;
        static_assert(std::is_invocable_v<Setter&, T>, "the setter must take the getter's type");
        return Manager().Create(
            owner, property, [get = std::move(getter)]() mutable { return TweenValue(get()); },
            [set = std::move(setter)](const TweenValue& v) mutable { set(v.template As<T>()); },
            TweenValue(end), duration);
    }

    static Sequence NewSequence();

    // By target: the exact component, never other components of its object nor its children.
    static int Kill(const Component* target);
    static int Kill(const Component* target, const TweenProperty& property);
    static int Pause(const Component* target);
    static int Pause(const Component* target, const TweenProperty& property);
    static int Play(const Component* target);
    static int Play(const Component* target, const TweenProperty& property);
    static bool IsTweening(const Component* target);
    static bool IsTweening(const Component* target, const TweenProperty& property);

    static TweenManager& Manager();
};

}  // namespace engine
