#pragma once
// Makes a single block outside any wave: a kind from a set, its hit points and its path, with
// the movement left for the caller to start.

#include "engine/core/Vector3.h"
#include "game/Data.h"

class Block;
class IHitableObj;
class MoveableObj;

class SpawnHelper {
public:
    SpawnHelper() = delete;

    // A block of one of the kinds in blocksType, taken from its pool at startPos, with HP
    // rounded to one decimal (1 when that is 0.6 or less) and its path set but not started.
    // Null, with an error, when the pool gives nothing or the template has no Block part.
    static Block* NewBlock(float HP, Data::BlockType blocksType, engine::Vector3 startPos,
                           engine::Vector3 endPos, float moveDuration);
    static void SetHitableObj(IHitableObj* spawnableObj, float hp);
    static void SetMovableObj(MoveableObj* moveable, engine::Vector3 startPos,
                              engine::Vector3 endPos, float moveDuration);
};
