#pragma once
// What a wave spawner may do to an object it made without knowing its class: pause it, let it
// go on, stop it before it goes back to its pool. The object also knows the block spawner that
// made it, so it can report its own end there.

class Base_Block_WaveSpawner;

class ISpawnableObject {
public:
    virtual ~ISpawnableObject() = default;

    virtual Base_Block_WaveSpawner* spawner() const = 0;
    virtual void spawner(Base_Block_WaveSpawner* value) = 0;

    virtual void Pause() = 0;
    virtual void Continue() = 0;
    virtual void Stop() = 0;
};
