/*
 * Runs a falling block from launch to its return to the pool. A block leaves in one of two ways:
 * the fall tween completes and reports the end reached, or the last hit kills the tween and
 * reports the block destroyed. Either way the director hears of it before the object goes back.
 */
#include "scenes/demo/DemoBlock.h"

#include <algorithm>
#include <string>

#include "content/Palette.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/pool/ObjectPool.h"
#include "engine/tween/Tweens.h"
#include "scenes/demo/DemoDirector.h"

namespace demo {

using namespace engine;

namespace {
// Hit points at which the colour reaches its far end: 3 points give t = 3/9, and 9 or more give 1.
constexpr int kColourScale = 9;
}

void DemoBlock::Launch(int points, float finishY, float seconds) {
    // Pooled blocks are reused, so both counts are set anew; a request for 0 or less still gives a
    // block with one point.
    hitPoints = fullHitPoints = std::max(points, 1);
    Refresh();
    fall_ = Tweens::MoveY(transform(), finishY, seconds).OnComplete([this] {
        if (DemoDirector* director = DemoDirector::Instance()) director->BlockReachedEnd();
        ObjectPool::Current().Return(gameObject());
    });
}

void DemoBlock::Hit() {
    if (hitPoints <= 0) return;
    --hitPoints;
    if (hitPoints > 0) {
        Refresh();
        return;
    }
    // Without this the tween could still complete, and the block would be reported and returned a
    // second time.
    fall_.Kill();
    if (DemoDirector* director = DemoDirector::Instance()) {
        director->BlockDestroyed(fullHitPoints, transform()->Position());
    }
    ObjectPool::Current().Return(gameObject());
}

void DemoBlock::Refresh() {
    const float t = std::clamp(static_cast<float>(hitPoints) / kColourScale, 0.0f, 1.0f);
    if (ShapeRenderer* shape = body.Get()) {
        shape->color = Palette::BlockMinHp + (Palette::BlockMaxHp - Palette::BlockMinHp) * t;
    }
    if (TextLabel* text = label.Get()) text->SetText(std::to_string(hitPoints));
}

void DemoBlock::RemapReferences(const CloneMap& map) {
    map.Remap(body);
    map.Remap(label);
}

}  // namespace demo
