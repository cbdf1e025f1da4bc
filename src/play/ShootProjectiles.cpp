/*
 * Drives a two-point aiming line and a cursor object through references that may be empty, so each
 * access checks first. Start must have given the line its two points before UpdateLine sets points
 * 0 and 1.
 */
#include "play/ShootProjectiles.h"

#include "engine/core/Transform.h"

void ShootProjectiles::Start() {
    if (engine::LineRenderer* aim = line.Get()) aim->SetPositionCount(2);
}

void ShootProjectiles::Show() {
    if (engine::LineRenderer* aim = line.Get()) aim->gameObject()->SetActive(true);
    if (engine::GameObject* mark = cursor.Get()) mark->SetActive(true);
}

void ShootProjectiles::Hide() {
    if (engine::LineRenderer* aim = line.Get()) aim->gameObject()->SetActive(false);
    if (engine::GameObject* mark = cursor.Get()) mark->SetActive(false);
}

void ShootProjectiles::UpdateLine(engine::Vector3 startPos, engine::Vector3 endPos, bool onTarget) {
    if (engine::LineRenderer* aim = line.Get()) {
        aim->SetPosition(0, startPos);
        aim->SetPosition(1, endPos);
    }
    engine::GameObject* mark = cursor.Get();
    if (mark == nullptr) return;
    // Off target the cursor is hidden and keeps its old position; the next hit moves it.
    mark->SetActive(onTarget);
    if (onTarget) mark->transform()->SetPosition(endPos);
}

void ShootProjectiles::RemapReferences(const engine::CloneMap& map) {
    map.Remap(line);
    map.Remap(cursor);
}
