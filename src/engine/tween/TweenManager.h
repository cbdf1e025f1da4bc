#pragma once
// Runs every tween and sequence of one engine: makes them, updates them once a frame in the
// order they were made, and pauses, plays and kills them by handle or by target. Completions
// and setters may make, kill or pause tweens (their own included) or return their object to
// its pool: each tween's state is checked when the update reaches it, slots freed during an
// update are reused only after it, and tweens made during an update start in the next one.

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/FrameClock.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenProperty.h"
#include "engine/tween/TweenValue.h"

namespace engine {

class Component;
class GameObject;

class TweenManager {
public:
    using Getter = std::function<TweenValue()>;
    using Setter = std::function<void(const TweenValue&)>;

    explicit TweenManager(const FrameClock& clock);
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // A tween of the target's property from its value when the tween begins to `end`. A tween
    // of zero duration writes `end` inside this call; its completion runs at the next update.
    Tween Create(Component* target, const TweenProperty& property, const TweenValue& end,
                 float duration);
    // A tween through a getter and setter, bound to `owner`: it is dropped when the owner goes,
    // so the setter never writes into freed storage. Captures of up to two pointers stay in
    // the function's own storage and cost no allocation.
    Tween Create(Component* owner, const TweenProperty& property, Getter getter, Setter setter,
                 const TweenValue& end, float duration);
    // Properties are known by their address: a temporary would be gone by the next update.
    Tween Create(Component*, const TweenProperty&&, const TweenValue&, float) = delete;
    Tween Create(Component*, const TweenProperty&&, Getter, Setter, const TweenValue&,
                 float) = delete;
    Sequence CreateSequence();

    // The frame's tween phase.
    void Update();

    // By target: the exact component (a transform, a widget, a getter/setter tween's owner),
    // never other components of its object nor its children. Each returns how many tweens it
    // reached. Kills reach tweens inside sequences too (the sequence keeps its timing); pause
    // and play reach tweens that run on their own.
    int Kill(const Component* target);
    int Kill(const Component* target, const TweenProperty& property);
    int Pause(const Component* target);
    int Pause(const Component* target, const TweenProperty& property);
    int Play(const Component* target);
    int Play(const Component* target, const TweenProperty& property);
    bool IsTweening(const Component* target) const;
    bool IsTweening(const Component* target, const TweenProperty& property) const;

    void KillAll();
    // Kills, without completion, every tween whose target is a component of the object or of
    // one of its descendants (an object going back to its pool).
    void KillObject(const GameObject* object);

    // Tweens and sequences that run on their own.
    int ActiveCount() const;
    // Slots ever made; stays flat in steady play as slots are reused.
    int SlotCount() const { return static_cast<int>(slots_.size()); }

private:
    friend class Tween;
    friend class Sequence;

    enum class SlotState : uint8_t { Free, Live, Nested };
    enum class StepKind : uint8_t { Tween, Interval, Callback };
    enum class Progress : uint8_t { Running, Finished, Gone };

    struct Slot {
        // Unique across engines while the slot names a tween; 0 once it has ended.
        uint64_t id = 0;
        SlotState state = SlotState::Free;
        bool isSequence = false;
        bool paused = false;
        bool realTime = false;
        bool relative = false;
        bool begun = false;
        // Zero duration: written at creation, completed at the next update.
        bool appliedAtCreation = false;
        // In a sequence but killed or its target gone: keeps its time, writes nothing.
        bool inert = false;
        Ref<Component> target;
        const TweenProperty* property = nullptr;
        Getter getter;
        Setter setter;
        TweenValue given;
        TweenValue start;
        TweenValue end;
        Ease ease = Ease::Linear;
        LoopType loopType = LoopType::Restart;
        int runs = 1;
        double duration = 0;
        double delay = 0;
        double timeScale = 1;
        double delayElapsed = 0;
        double runElapsed = 0;
        int64_t completedRuns = 0;
        std::function<void()> onComplete;
        // Sequences: their steps, a list in steps_.
        int firstStep = -1;
        int lastStep = -1;
        int currentStep = -1;
        double stepElapsed = 0;
    };

    struct Step {
        StepKind kind = StepKind::Interval;
        int tween = -1;
        double duration = 0;
        std::function<void()> call;
        int next = -1;
    };

    struct Entry {
        int slot;
        uint64_t id;
    };

    // While user code runs (getters, setters, completions) or an update is under way, freed
    // slots wait, so that the function running now is never destroyed under itself.
    class Busy;

    Tween Start(Component* target, const TweenProperty& property, Getter getter, Setter setter,
                const TweenValue& end, float duration);
    int AllocateSlot();
    int AllocateStep();
    void Free(int index);
    void Reclaim(int index);
    void ReclaimDeferred();

    bool Read(Slot& slot, TweenValue& out);
    bool Write(Slot& slot, const TweenValue& value);
    bool TakeStart(Slot& slot);
    TweenValue FinalValue(const Slot& slot) const;
    TweenValue CurrentValue(const Slot& slot) const;
    double TotalDuration(const Slot& slot) const;
    double SequenceDuration(const Slot& slot) const;
    bool WaitDelay(Slot& slot, double& dt);

    Progress AdvanceTween(int index, double dt, double& leftover, bool nested);
    Progress AdvanceSequence(int index, double dt);
    void Complete(int index);

    template <class Match>
    int KillWhere(Match match);

    // Handle operations; a stale handle finds no slot.
    Slot* Find(const Tween& handle);
    const Slot* Find(const Tween& handle) const;
    void SetEase(const Tween& handle, Ease ease);
    void SetDelay(const Tween& handle, float seconds);
    void SetLoops(const Tween& handle, int runs, LoopType type);
    void SetRelative(const Tween& handle, bool relative);
    void SetRealTime(const Tween& handle, bool realTime);
    void SetTimeScale(const Tween& handle, float scale);
    void SetCompletion(const Tween& handle, std::function<void()> completion);
    void Pause(const Tween& handle);
    void Play(const Tween& handle);
    void Kill(const Tween& handle);
    bool IsActive(const Tween& handle) const;
    bool IsPlaying(const Tween& handle) const;
    float TimeScale(const Tween& handle) const;
    float Elapsed(const Tween& handle, bool includeLoops) const;
    float Duration(const Tween& handle, bool includeLoops) const;
    void Append(const Sequence& sequence, const Tween& tween);
    void AppendInterval(const Sequence& sequence, float seconds);
    void AppendCallback(const Sequence& sequence, std::function<void()> call);
    Slot* OpenSequence(const Sequence& sequence, const char* what);
    // Shortest round-trip text of a number, for error lines.
    static std::string Text(double value);
    void Link(Slot& sequence, int step);

    const FrameClock& clock_;
    // Deques: a slot or step stays where it is while user code it called makes new ones.
    std::deque<Slot> slots_;
    std::deque<Step> steps_;
    std::vector<int> freeSlots_;
    std::vector<int> freeSteps_;
    std::vector<int> deferred_;
    // Live slots in creation order; ended ones are dropped after each update.
    std::vector<Entry> order_;
    int busy_ = 0;
    bool updating_ = false;
};

class TweenManager::Busy {
public:
    explicit Busy(TweenManager& manager) : manager_(manager) { ++manager_.busy_; }
    ~Busy() {
        if (--manager_.busy_ == 0) manager_.ReclaimDeferred();
    }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;

private:
    TweenManager& manager_;
};

}  // namespace engine
