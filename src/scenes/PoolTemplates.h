#pragma once
// The eighteen pooled templates of the game scene, each an inactive object with its look, its
// layer and the components its part of the game works through, handed to CtrPool.

class Block;
class CtrPool;
class FieldEffects;

namespace engine {
class GameObject;
class Scene;
class Transform;
}  // namespace engine

namespace scenes {

void BuildPoolTemplates(engine::Scene& scene, CtrPool& pool);
// An inactive block of the ordinary look (body, number, trigger on the "Block" layer, hit
// sparks) for a scene that places its own blocks; WireBlock points a block part added to it at
// those parts.
engine::GameObject* BuildBlockBody(engine::Scene& scene, const char* name);
void WireBlock(Block& block);
// The field's own effects (popups, rings, impacts, pops, confetti) and the loss's vignette under
// the camera, handed to FieldEffects before it makes their pools.
void BuildEffectTemplates(engine::Scene& scene, FieldEffects& effects, engine::Transform* camera);

}  // namespace scenes
