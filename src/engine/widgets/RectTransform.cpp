/*
 * Turns anchors, pivot and size delta into sizes and positions, worked out on demand by climbing
 * the parents. Only the local position is stored, in the Transform, so a setter that changes
 * geometry goes through KeepAnchoredPositions, which records the anchored positions first and
 * writes them back after. The climb for sizes ends at a canvas, whose size is fixed, or at a
 * parent that is no widget, which counts as zero. The canvas queries build a frame from the chain
 * of transforms and map the rect through it.
 */
#include "engine/widgets/RectTransform.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/WidgetSpace.h"

namespace engine {
namespace {

Vector2 Mul(Vector2 a, Vector2 b) {
    return {a.x * b.x, a.y * b.y};
}

struct Kept {
    RectTransform* rect;
    Vector2 anchoredPosition;
};

// The widget itself comes first, then the widgets under it, with no check whether they are active.
// The values are read against the present geometry, so this has to run before any change.
void CollectSubtree(RectTransform& rect, std::vector<Kept>& out) {
    out.push_back({&rect, rect.AnchoredPosition()});
    for (Transform* child : rect.transform()->Children()) {
        // A child that is not a widget lays nothing out against us, nor do its children.
        if (auto* childRect = child->gameObject()->GetComponent<RectTransform>()) {
            CollectSubtree(*childRect, out);
        }
    }
}

// Climbs to the nearest object with a canvas, or to the top of the hierarchy, and composes the
// frames on the way back down. The Transform of the object where the climb ends is not applied, so
// moving the canvas in the world does not change canvas pixels.
Placement ToCanvas(const Transform& transform) {
    const Transform* parent = transform.Parent();
    if (parent == nullptr || transform.gameObject()->GetComponent<Canvas>() != nullptr) {
        return WidgetSpace::Root();
    }
    return WidgetSpace::Child(ToCanvas(*parent), transform);
}

}  // namespace

RectTransform* RectTransform::Create(std::string name, Transform* parent) {
    GameObject* object = GameObject::Create(std::move(name), parent);
    return object->AddComponent<RectTransform>();
}

bool RectTransform::IsCanvasRoot() const {
    return gameObject() != nullptr && gameObject()->GetComponent<Canvas>() != nullptr;
}

Vector2 RectTransform::Pivot() const {
    return IsCanvasRoot() ? Vector2{0.5f, 0.5f} : pivot_;
}

Vector2 RectTransform::ParentSize() const {
    const Transform* parent = transform()->Parent();
    if (parent == nullptr) return {};
    const GameObject* object = parent->gameObject();
    // The canvas is tested before the rect, so a canvas object without a RectTransform still gives
    // its children the full canvas size.
    if (object->GetComponent<Canvas>() != nullptr)
        return {WidgetSpace::kWidth, WidgetSpace::kHeight};
    const auto* rect = object->GetComponent<RectTransform>();
    return rect ? rect->Size() : Vector2{};
}

Vector2 RectTransform::ParentPivot() const {
    const Transform* parent = transform()->Parent();
    const auto* rect = parent ? parent->gameObject()->GetComponent<RectTransform>() : nullptr;
    return rect ? rect->Pivot() : Vector2{0.5f, 0.5f};
}

Vector2 RectTransform::SizeIn(Vector2 parentSize) const {
    if (IsCanvasRoot()) return {WidgetSpace::kWidth, WidgetSpace::kHeight};
    return AuthoredSizeIn(parentSize);
}

Vector2 RectTransform::Size() const {
    if (IsCanvasRoot()) return {WidgetSpace::kWidth, WidgetSpace::kHeight};
    return SizeIn(ParentSize());
}

// Where the pivot sits, in the parent's frame, when the anchored position is zero.
Vector2 RectTransform::AnchorReference(Vector2 parentSize, Vector2 parentPivot) const {
    // In a 200 by 100 parent with a centred pivot the lower-left corner is (-100, -50). Both
    // anchors at (1, 1) then give (100, 50); anchors from (0, 0) to (1, 1) with a centred pivot
    // give (0, 0).
    const Vector2 parentMin = -Mul(parentPivot, parentSize);
    const Vector2 anchor = anchorMin_ + Mul(anchorMax_ - anchorMin_, pivot_);
    return parentMin + Mul(anchor, parentSize);
}

Vector2 RectTransform::AnchoredPosition() const {
    const Vector3 local = transform()->LocalPosition();
    return Vector2{local.x, local.y} - AnchorReference(ParentSize(), ParentPivot());
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
    const Vector2 at = AnchorReference(ParentSize(), ParentPivot()) + position;
    const Vector3 local = transform()->LocalPosition();
    transform()->SetLocalPosition({at.x, at.y, local.z});
}

void RectTransform::SetAnchoredPositionX(float x) {
    SetAnchoredPosition({x, AnchoredPosition().y});
}

void RectTransform::SetAnchoredPositionY(float y) {
    SetAnchoredPosition({AnchoredPosition().x, y});
}

template <class Change>
void RectTransform::KeepAnchoredPositions(Change change) {
    // A child anchored at x 1 with anchored x -10, in a centred parent 200 wide, has local x 90.
    // Widening the parent to 300 moves the reference from 100 to 150, so writing back -10 puts the
    // child at 140.
    std::vector<Kept> kept;
    CollectSubtree(*this, kept);
    change();
    // Sizes follow from the new geometry on demand; only the positions were stored.
    for (const Kept& entry : kept) entry.rect->SetAnchoredPosition(entry.anchoredPosition);
}

void RectTransform::SetAnchorMin(Vector2 anchor) {
    KeepAnchoredPositions([&] { anchorMin_ = anchor; });
}

void RectTransform::SetAnchorMax(Vector2 anchor) {
    KeepAnchoredPositions([&] { anchorMax_ = anchor; });
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    KeepAnchoredPositions([&] {
        anchorMin_ = min;
        anchorMax_ = max;
    });
}

void RectTransform::SetPivot(Vector2 pivot) {
    KeepAnchoredPositions([&] { pivot_ = pivot; });
}

void RectTransform::SetSizeDelta(Vector2 sizeDelta) {
    KeepAnchoredPositions([&] { sizeDelta_ = sizeDelta; });
}

void RectTransform::SetSize(Vector2 size) {
    // With anchors spanning a 400 wide parent, a size of 380 stores a delta of -20.
    SetSizeDelta(size - Mul(anchorMax_ - anchorMin_, ParentSize()));
}

WidgetRect RectTransform::Rect() const {
    const Vector2 size = Size();
    const Vector2 min = -Mul(Pivot(), size);
    return {min.x, min.y, size.x, size.y};
}

Placement RectTransform::CanvasPlacement() const {
    return ToCanvas(*transform());
}

Vector2 RectTransform::CanvasPosition() const {
    return CanvasPlacement().origin;
}

WidgetRect RectTransform::CanvasRect() const {
    const Placement frame = CanvasPlacement();
    const WidgetRect rect = Rect();
    // All four corners are needed, since rotation can make any of them the extreme one: a 100 by
    // 100 rect turned 45 degrees has bounds about 141 wide.
    const Vector2 corners[4] = {frame.Apply(rect.Min()), frame.Apply({rect.x + rect.width, rect.y}),
                                frame.Apply({rect.x, rect.y + rect.height}),
                                frame.Apply(rect.Max())};
    Vector2 lo = corners[0];
    Vector2 hi = corners[0];
    for (const Vector2& c : corners) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool RectTransform::ContainsCanvasPoint(Vector2 canvasPoint) const {
    Vector2 local;
    return WidgetSpace::ToLocal(CanvasPlacement(), canvasPoint, local) && Rect().Contains(local);
}

Vector3 RectTransform::WorldPosition() const {
    if (Canvas* canvas = GetCanvas()) canvas->SyncToCamera();
    return transform()->Position();
}

void RectTransform::SetWorldPosition(Vector3 position) {
    // Synced before writing, because the stored local position depends on where the parents stand;
    // a later sync would carry the widget away from the given point.
    if (Canvas* canvas = GetCanvas()) canvas->SyncToCamera();
    transform()->SetPosition(position);
}

int RectTransform::GetSiblingIndex() const {
    return transform()->GetSiblingIndex();
}

void RectTransform::SetSiblingIndex(int index) {
    transform()->SetSiblingIndex(index);
}

void RectTransform::SetAsFirstSibling() {
    transform()->SetAsFirstSibling();
}

void RectTransform::SetAsLastSibling() {
    transform()->SetAsLastSibling();
}

Canvas* RectTransform::GetCanvas() const {
    return gameObject()->GetComponentInParent<Canvas>();
}

}  // namespace engine
