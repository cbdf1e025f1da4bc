#include "scenes/demo/DemoBullet.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/pool/ObjectPool.h"
#include "scenes/demo/DemoBlock.h"

namespace demo {

using namespace engine;

void DemoBullet::Update() {
    if (transform()->Position().y > topY) ObjectPool::Current().Return(gameObject());
}

void DemoBullet::OnTriggerEnter(Collider& other) {
    DemoBlock* block = other.gameObject()->GetComponent<DemoBlock>();
    if (block == nullptr) return;
    block->Hit();
    // One block per bullet: leaving the pool disables the collider, so later contacts of this
    // step are dropped.
    ObjectPool::Current().Return(gameObject());
}

}  // namespace demo
