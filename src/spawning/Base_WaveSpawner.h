#pragma once
// The shared core of every spawner: runs its waves one after another (an optional pause, timed
// spawns from the object pool, a check that the field is clear) and publishes every change of
// its state. The subclasses say what to spawn, where, how often and when a wave is done.

#include <string>
#include <vector>

#include "engine/core/FrameClock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/core/Vector3.h"
#include "engine/pool/ObjectPool.h"
#include "game/Data.h"
#include "play/ISpawnableObject.h"
#include "spawning/SpawnedObject.h"
#include "spawning/SubscriberList.h"

template <class T>
class Base_WaveSpawner {
public:
    using State = Data::SpawnerState;

    Base_WaveSpawner() { spawnedObjects.reserve(16); }
    virtual ~Base_WaveSpawner() = default;
    // Events and spawned objects carry this spawner's address: a copy would be a stranger.
    Base_WaveSpawner(const Base_WaveSpawner&) = delete;
    Base_WaveSpawner& operator=(const Base_WaveSpawner&) = delete;

    // --- Virtual operations, in slot order ---

    virtual bool InfiniteSpawn() const { return false; }
    virtual bool PauseBeforeWave() const { return m_PauseBeforeWave; }
    virtual bool AutomaticMoveToNextWave() const { return true; }
    virtual float startInterval() const = 0;
    virtual float spawnInterval() const = 0;
    virtual void spawnInterval(float value) = 0;
    virtual float startWaveInterval() const = 0;
    virtual float toNextWaveInterval() const = 0;

    // Restarts from any state but Start.
    virtual void StartSpawner() { SetState(State::Start); }
    virtual void PauseSpawner() { SetState(State::Pause); }
    // The deadline is overwritten even when the change is refused.
    virtual void ContinueSpawner(float delay) {
        toContinueTime = engine::Time::GameTime() + delay;
        SetState(State::Continue);
    }

    virtual void OnUpdate() {
        const State state = m_currentState;
        if (state == State::None || state == State::Finish || state == State::ForceEnd) return;

        switch (state) {
            case State::Start:
                StepStart();
                break;
            case State::Wait:
                StepWait();
                break;
            case State::StartNewWave:
                StepStartNewWave();
                break;
            case State::Spawning:
                StepSpawning();
                break;
            case State::EndWave:
                StepEndWave();
                break;
            case State::Check:
                StepCheck();
                break;
            case State::Pause:
                if (!isPaused) OnPauseSpawner();
                break;
            case State::Continue:
                if (engine::FrameClock::Reached(engine::Time::GameTime(), toContinueTime)) {
                    OnContinueSpawner();
                }
                break;
            default:
                engine::Log::Error("State: " + Data::ToString(state));
                break;
        }

        // Listeners may have moved the spawner during the step: read the state afresh.
        if (!isPaused && m_currentState != State::Check) timer += engine::Time::DeltaTime();
    }

    virtual void OnStart() {
        // Objects of an earlier run are no longer tracked.
        spawnedObjects.clear();
        currentWave_index = 0;
        isPaused = false;
    }

    virtual void OnEndWave() { onEndWave_action.Invoke(CurrentWave()); }

    virtual void OnStartNewWave() {
        current_spawn_count = 0;
        OnStartNewWave_action.Invoke(CurrentWave());
    }

    virtual void OnFinishWaves() { OnFinishWaves_action.Invoke(); }
    virtual void OnFinish() {}

    virtual void MoveToNextWave() {
        ForceEndWave();
        ++currentWave_index;
    }

    virtual void ForceEndWave() {
        timer = 0;
        current_spawn_count = CurrentWave().Count;
        ClearSpawnedObjects();
    }

    virtual bool canSpawn() { return true; }
    virtual engine::GameObject* GetTemplate() = 0;
    virtual engine::Vector3 GetSpawnPosition() = 0;
    virtual float GetSpawnRotation() = 0;
    // Sets up an object just taken from its pool; currentSpawnPos is already this spawn's.
    virtual void SetClone(engine::GameObject* clone) = 0;

    virtual bool IsSpawnFinish() const {
        return currentWave_index > static_cast<int>(Waves.size()) - 1;
    }
    virtual bool CanMoveToNextWave() { return spawnedObjects.empty(); }

    // Objects without an ISpawnableObject part keep moving.
    virtual void OnPauseSpawnedObject(engine::GameObject* object) {
        if (auto* spawnable = object->GetComponent<ISpawnableObject>()) spawnable->Pause();
    }
    virtual void OnContinueSpawnedObject(engine::GameObject* object) {
        if (auto* spawnable = object->GetComponent<ISpawnableObject>()) spawnable->Continue();
    }

    virtual void OnForceEnd() { ClearSpawnedObjects(); }

    virtual void OnClearSpawnedObject(engine::GameObject* object) {
        if (auto* spawnable = object->GetComponent<ISpawnableObject>()) spawnable->Stop();
        engine::ObjectPool::Current().Return(object, 0);
    }

    virtual void OnPauseBeforeWave() {}

    // An object that left the field (destroyed, collected, expired); strangers are ignored.
    virtual void OnSpawnableObjectCollected(engine::GameObject* object) {
        if (object == nullptr) return;
        // The entry of the object's current use first: an older entry of the same pooled
        // object can only be one that went back to its pool unreported.
        auto found = spawnedObjects.end();
        for (auto it = spawnedObjects.begin(); it != spawnedObjects.end(); ++it) {
            if (it->Identity() != object) continue;
            if (it->Live() == object) {
                found = it;
                break;
            }
            if (found == spawnedObjects.end()) found = it;
        }
        if (found != spawnedObjects.end()) spawnedObjects.erase(found);
    }

    // --- Calls from outside ---

    // Accepted only if that change is; a second force end clears nothing.
    void ForceEndSpawner() {
        if (SetState(State::ForceEnd)) OnForceEnd();
    }

    // The only way the state changes. Every accepted change is published at once; listeners
    // run inside this call.
    bool SetState(State newState) {
        const State current = m_currentState;
        if (newState == current) return false;
        if (newState == State::Continue && current != State::Pause) return false;
        if (newState == State::ForceEnd && current == State::None) return false;
        if (newState == State::Finish && current != State::Check) return false;

        m_previousState = current;
        m_currentState = newState;
        // Where the pause interrupted, kept from the moment it is accepted: a listener may
        // continue before the pause step has run, and a pause of a pending continue belongs to
        // the same interruption.
        if (newState == State::Pause && current != State::Continue) {
            cachedState_beforPause = current;
        }
        Data::SpawnEvent<T>::Trigger(this, currentWave_index, newState);
        return true;
    }

    // --- Read access ---

    State CurrentState() const { return m_currentState; }
    State PreviousState() const { return m_previousState; }

    // Waves[currentWave_index]. Past the last wave (or with no waves) an empty wave of Count 0
    // stands in, so a step never reads outside the list.
    T& CurrentWave() {
        if (currentWave_index >= 0 && currentWave_index < static_cast<int>(Waves.size())) {
            return Waves[currentWave_index];
        }
        engine::Log::Error("No wave at index " + std::to_string(currentWave_index));
        noWave_ = T{};
        noWave_.Count = 0;
        return noWave_;
    }

    const std::vector<SpawnedObject>& SpawnedObjects() const { return spawnedObjects; }
    float Timer() const { return timer; }
    int CurrentSpawnCount() const { return current_spawn_count; }
    bool IsPaused() const { return isPaused; }
    double ToContinueTime() const { return toContinueTime; }

    // The records in play order; the subclass constructor fills them.
    std::vector<T> Waves;
    int currentWave_index = 0;
    // Where and from what the last spawn was made.
    engine::Vector3 currentSpawnPos;
    engine::Ref<engine::GameObject> currentSpawnTemplate;

    SubscriberList<T&> OnStartNewWave_action;
    SubscriberList<T&> onEndWave_action;
    SubscriberList<> OnFinishWaves_action;

protected:
    State m_currentState = State::None;
    State m_previousState = State::None;
    State cachedState_beforPause = State::None;
    // Objects still counted as alive, in spawn order; held weakly, so an entry whose object went
    // back to its pool is never touched again.
    std::vector<SpawnedObject> spawnedObjects;
    bool m_PauseBeforeWave = false;
    // Game-clock seconds (double like the engine's clock, so a continue after 0 seconds is due
    // in the same frame at any play time).
    double toContinueTime = 0;
    // Game seconds accumulated in the current state.
    float timer = 0;
    int current_spawn_count = 0;
    bool isPaused = false;

    // One spawn try; refused or without an instance, the count stays and the timer restarts.
    void Spawn() {
        if (!canSpawn()) {
            timer = 0;
            return;
        }
        engine::GameObject* prefab = GetTemplate();
        currentSpawnTemplate = prefab;
        currentSpawnPos = GetSpawnPosition();
        engine::GameObject* instance =
            engine::ObjectPool::Current().Take(prefab, currentSpawnPos, GetSpawnRotation());
        if (instance == nullptr) {
            // A limited pool with all its instances out; the pool itself names a missing
            // template. Said once per streak, not every frame.
            if (!spawnFailed_ && prefab != nullptr) {
                engine::Log::Error("No instance of " + engine::Quoted(prefab->name) + " to spawn");
            }
            spawnFailed_ = true;
            timer = 0;
            return;
        }
        spawnFailed_ = false;
        SetClone(instance);
        spawnedObjects.emplace_back(instance);
        ++current_spawn_count;
    }

    void OnPauseSpawner() {
        // cachedState_beforPause was set when the pause was accepted (SetState).
        ForEachLiveObject([this](engine::GameObject* o) { OnPauseSpawnedObject(o); });
        isPaused = true;
    }

    void OnContinueSpawner() {
        ForEachLiveObject([this](engine::GameObject* o) { OnContinueSpawnedObject(o); });
        isPaused = false;
        SetState(cachedState_beforPause);
    }

    // Stops every tracked object and returns it to its pool. The list is emptied first: the
    // objects are back in their pools and will never report, and a report made while clearing
    // finds nothing to remove.
    void ClearSpawnedObjects() {
        std::vector<SpawnedObject> clearing;
        clearing.swap(spawnedObjects);
        for (const SpawnedObject& entry : clearing) {
            if (engine::GameObject* object = entry.Live()) OnClearSpawnedObject(object);
        }
        // Keeps the reserved storage unless something was spawned meanwhile.
        if (spawnedObjects.empty()) {
            clearing.clear();
            spawnedObjects.swap(clearing);
        }
    }

private:
    void StepStart() {
        if (timer < startInterval()) return;
        timer = 0;
        OnStart();
        if (m_currentState == State::Start) SetState(State::Wait);
    }

    void StepWait() {
        if (currentWave_index != 0) {
            if (timer < toNextWaveInterval()) return;
            timer = 0;
        }
        if (!SetState(State::StartNewWave) || m_currentState != State::StartNewWave) return;
        if (!PauseBeforeWave()) return;
        if (!SetState(State::Pause)) return;
        // A listener may already have continued; the wave is announced all the same, but not
        // once the spawner was restarted or ended meanwhile.
        if (m_currentState == State::Pause || m_currentState == State::Continue) {
            OnPauseBeforeWave();
        }
    }

    void StepStartNewWave() {
        if (timer < startWaveInterval()) return;
        timer = 0;
        OnStartNewWave();
        if (m_currentState == State::StartNewWave) SetState(State::Spawning);
    }

    void StepSpawning() {
        if (current_spawn_count < CurrentWave().Count) {
            if (current_spawn_count == 0 || timer >= spawnInterval()) {
                Spawn();
                timer = 0;
            }
        } else {
            SetState(State::EndWave);
        }
    }

    void StepEndWave() {
        OnEndWave();
        if (m_currentState != State::EndWave) return;
        if (AutomaticMoveToNextWave()) ++currentWave_index;
        if (IsSpawnFinish()) {
            OnFinishWaves();
            if (m_currentState != State::EndWave) return;
        }
        SetState(State::Check);
    }

    void StepCheck() {
        timer = 0;
        if (!CanMoveToNextWave()) return;
        if (!IsSpawnFinish()) {
            SetState(State::Wait);
            return;
        }
        if (!SetState(State::Finish)) return;
        // A listener that restarted or ended the spawner has begun something new: the end of
        // this run must not undo it.
        if (m_currentState != State::Finish) return;
        OnFinish();
        if (m_currentState == State::Finish && InfiniteSpawn()) StartSpawner();
    }

    // Over a snapshot: a pause or continue may make objects report themselves meanwhile. An
    // object that left the list or went back to its pool since is skipped.
    template <class F>
    void ForEachLiveObject(F&& call) {
        if (spawnedObjects.empty()) return;
        const std::vector<SpawnedObject> snapshot = spawnedObjects;
        for (const SpawnedObject& entry : snapshot) {
            engine::GameObject* object = entry.Live();
            if (object == nullptr || !Tracks(object)) continue;
            call(object);
        }
    }

    bool Tracks(const engine::GameObject* object) const {
        for (const SpawnedObject& entry : spawnedObjects) {
            if (entry.Live() == object) return true;
        }
        return false;
    }

    T noWave_{};
    bool spawnFailed_ = false;
};
