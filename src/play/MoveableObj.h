#pragma once
// Everything that travels across the field on its own: a straight move from startPos to endPos
// on a tween of its world position, at its own time scale.

#include "engine/core/Component.h"
#include "engine/core/Vector3.h"
#include "engine/tween/Tween.h"

class MoveableObj : public engine::Component {
public:
    MoveableObj() = default;
    // A clone of a template is a new mover: it never steers the template's tween.
    MoveableObj(const MoveableObj& other);
    // The completion of a running move calls back into this object.
    ~MoveableObj() override;
    ENGINE_CLONEABLE(MoveableObj)

    // The move tween last started by Move or MoveLoops; it keeps its value after the move ends.
    engine::Tween tween;
    engine::Vector3 startPos;
    engine::Vector3 endPos;
    float Duration = 0;
    bool FinishMove = false;
    bool isMoving = false;
    float timeScale = 1;

    // From the current position to endPos in Duration seconds, linear, at timeScale; the
    // virtual OnCompleteMove runs when it arrives.
    virtual void Move();
    // loopsCount runs back and forth between the current position and endPos at the normal
    // time scale, with one OnCompleteMove after the last run. isMoving is left as it is.
    virtual void MoveLoops(int loopsCount);
    // These three reach every tween of the object's position, once this object has moved.
    virtual void PauseMove();
    virtual void ContinueMove();
    // Kills without completing: the object stays where it is and `tween` keeps its value.
    virtual void StopMove();
    virtual void ResetPos();

    // Sets timeScale and, at once, the running tween's rate.
    void SetTweenTimeScale(float value);
    // Seconds elapsed on `tween`, all runs counted; 0 once it has ended.
    float Elapsed() const;
    // Only sets the fields; nothing moves until Move or MoveLoops.
    void SetMovement(engine::Vector3 end, float duration);
    void SetMovement(engine::Vector3 start, engine::Vector3 end, float duration);

protected:
    // FinishMove = true, isMoving = false. Subclasses extend it and call it first.
    virtual void OnCompleteMove();
};
