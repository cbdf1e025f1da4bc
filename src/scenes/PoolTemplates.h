#pragma once
// The eighteen pooled templates of the game scene, each an inactive object with its look, its
// layer and the components its part of the game works through, handed to CtrPool.

class CtrPool;

namespace engine {
class Scene;
}

namespace scenes {

void BuildPoolTemplates(engine::Scene& scene, CtrPool& pool);

}  // namespace scenes
