/*
 * Builds a lone block in three steps: draw a kind and take it from the pool, give it hit points,
 * then set its path. The two setters also work alone on objects from elsewhere, and log an error
 * instead of acting on null.
 */
#include "spawning/SpawnHelper.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/pool/ObjectPool.h"
#include "game/Helper.h"
#include "play/Block.h"

Block* SpawnHelper::NewBlock(float HP, Data::BlockType blocksType, engine::Vector3 startPos,
                             engine::Vector3 endPos, float moveDuration) {
    const Data::BlockType type = Helper::GetRandomFlagsEnumValue(blocksType);
    engine::ObjectPool& pools = engine::ObjectPool::Current();
    engine::GameObject* instance = pools.Take(Data::GetBlockTemplate(type), startPos, 0);
    if (instance == nullptr) {
        engine::Log::Error("No " + Data::ToString(type) + " block to make");
        return nullptr;
    }
    Block* block = instance->GetComponent<Block>();
    if (block == nullptr) {
        engine::Log::Error("Template " + instance->name + " has no Block part");
        // Handed back before giving up, so the failed attempt does not keep a pooled object on
        // loan.
        pools.Return(instance, 0);
        return nullptr;
    }
    const float h = Helper::RoundFloat(HP);
    // An HP of 0.3 becomes 1, while 2.34 becomes 2.3. A block without a hitable part only logs an
    // error here and still gets its path.
    SetHitableObj(block->Hitable(), h > 0.6f ? h : 1);
    block->SetMovement(startPos, endPos, moveDuration);
    return block;
}

void SpawnHelper::SetHitableObj(IHitableObj* spawnableObj, float hp) {
    if (spawnableObj == nullptr) {
        engine::Log::Error("No hitable object to give hit points to");
        return;
    }
    spawnableObj->SetHP(hp);
}

void SpawnHelper::SetMovableObj(MoveableObj* moveable, engine::Vector3 startPos,
                                engine::Vector3 endPos, float moveDuration) {
    if (moveable == nullptr) {
        engine::Log::Error("No moveable object to set a path on");
        return;
    }
    moveable->SetMovement(startPos, endPos, moveDuration);
}
