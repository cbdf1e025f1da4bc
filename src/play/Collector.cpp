/*
 * Sends bullets that enter its trigger back to their pool.
 */
#include "play/Collector.h"

#include "engine/physics/Collider.h"
#include "play/Bullet.h"

void Collector::OnTriggerEnter(engine::Collider& other) {
    if (Bullet* bullet = other.gameObject()->GetComponent<Bullet>()) bullet->DespawnBullet();
}
