#pragma once
// The eighteen pooled templates of the game scene, each an inactive object with its look, its
// layer and the components its part of the game works through, handed to CtrPool.

class Block;
class CtrPool;

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace scenes {

void BuildPoolTemplates(engine::Scene& scene, CtrPool& pool);
// An inactive block of the ordinary look (body, number, trigger on the "Block" layer, hit
// sparks) for a scene that places its own blocks; WireBlock points a block part added to it at
// those parts.
engine::GameObject* BuildBlockBody(engine::Scene& scene, const char* name);
void WireBlock(Block& block);

}  // namespace scenes
