#include "ui/shop/ShopItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/widgets/RectTransform.h"

engine::Vector2 ShopItem::WorldPoint() const {
    // A widget's place follows the canvas, which follows the camera.
    if (auto* rect = gameObject()->GetComponent<engine::RectTransform>()) {
        const engine::Vector3 p = rect->WorldPosition();
        return {p.x, p.y};
    }
    const engine::Vector3 p = transform()->Position();
    return {p.x, p.y};
}
