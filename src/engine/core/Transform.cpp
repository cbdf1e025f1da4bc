/*
 * Keeps each object's placement relative to its parent and derives world values by walking up the
 * parent chain on each call, so nothing cached can go stale when an ancestor moves. World setters
 * run the same chain backwards to find the local value to store. SetParent keeps parent_ and the
 * parent's children_ in step, and moves the hierarchy to the new parent's scene when that differs.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

// Counterclockwise turn about z for positive degrees; z passes through unchanged.
Vector3 Rotate(Vector3 v, float degrees) {
    if (degrees == 0) return v;
    const float radians = degrees * kDegToRad;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

// A zero scale has no inverse, so the result is 0 rather than infinity or NaN.
float SafeDivide(float value, float by) {
    return by == 0 ? 0 : value / by;
}

}  // namespace

// Scale, then rotation, then translation, then the same in each ancestor. With position (5, 0),
// rotation 90 and scale 2, local (1, 0) becomes (2, 0), (0, 2) and finally (5, 2).
Vector3 Transform::TransformPoint(Vector3 local) const {
    const Vector3 inParent =
        localPosition_ + Rotate(Vector3::Scale(localScale_, local), localRotation_);
    return parent_ ? parent_->TransformPoint(inParent) : inParent;
}

// Undoes TransformPoint from the outermost ancestor inwards, with the steps reversed: (5, 2) in
// that example goes to (0, 2), (2, 0) and back to (1, 0). An axis scaled by 0 comes back as 0.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    const Vector3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
    const Vector3 unrotated = Rotate(inParent - localPosition_, -localRotation_);
    return {SafeDivide(unrotated.x, localScale_.x), SafeDivide(unrotated.y, localScale_.y),
            SafeDivide(unrotated.z, localScale_.z)};
}

Vector3 Transform::Position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vector3 position) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(position) : position;
}

float Transform::Rotation() const {
    return parent_ ? parent_->Rotation() + localRotation_ : localRotation_;
}

// Under a parent at 30 degrees, asking for 90 stores 60. Angles are not wrapped to one turn.
void Transform::SetRotation(float degrees) {
    localRotation_ = parent_ ? degrees - parent_->Rotation() : degrees;
}

// Multiplies scales axis by axis and ignores rotation, so it is only approximate when a rotated
// child sits under an unevenly scaled parent.
Vector3 Transform::LossyScale() const {
    return parent_ ? Vector3::Scale(parent_->LossyScale(), localScale_) : localScale_;
}

Vector3 Transform::Up() const {
    return Rotate(Vector3::Up(), Rotation());
}

Vector3 Transform::Right() const {
    return Rotate(Vector3(1, 0, 0), Rotation());
}

// A transform counts as a child of itself; SetParent relies on this to refuse parenting an object
// to itself.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t != nullptr; t = t->parent_) {
        if (t == ancestor) return true;
    }
    return false;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // A cycle would make the walks up the parent chain endless.
    if (parent != nullptr && parent->IsChildOf(this)) {
        Log::Error("Cannot parent \"" + gameObject()->name + "\" under its own descendant");
        return;
    }
    // World values are read before relinking, because they are computed through the old parent.
    const Vector3 worldPosition = Position();
    const float worldRotation = Rotation();
    const Vector3 worldScale = LossyScale();

    if (parent_ != nullptr) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = parent;
    if (parent_ != nullptr) parent_->children_.push_back(this);

    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        // A world scale of 2 under a parent of scale 4 is stored as 0.5.
        const Vector3 parentScale = parent_ ? parent_->LossyScale() : Vector3::One();
        localScale_ = {SafeDivide(worldScale.x, parentScale.x),
                       SafeDivide(worldScale.y, parentScale.y),
                       SafeDivide(worldScale.z, parentScale.z)};
    }

    // A child lives in its parent's scene.
    Scene* target = parent_ ? parent_->gameObject()->GetScene() : gameObject()->GetScene();
    // Detaching leaves the object in its current scene, as the target is then its own scene.
    if (target != nullptr && target != gameObject()->GetScene()) {
        std::vector<GameObject*> tree;
        std::vector<Transform*> stack{this};
        while (!stack.empty()) {
            Transform* t = stack.back();
            stack.pop_back();
            tree.push_back(t->gameObject());
            for (Transform* child : t->children_) stack.push_back(child);
        }
        for (GameObject* member : tree) {
            if (Scene* from = member->GetScene()) target->Adopt(from->Release(member));
        }
    }
    Engine::Current().Objects().Refresh(*gameObject());
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return children_[index];
}

int Transform::GetSiblingIndex() const {
    if (parent_ == nullptr) return 0;
    const auto& siblings = parent_->children_;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

// The index applies to the list after removal: in A, B, C, moving A to 1 gives B, A, C.
void Transform::SetSiblingIndex(int index) {
    if (parent_ == nullptr) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    // The size is one too high once this transform is removed, and the clamp turns it into the end
    // position.
    if (parent_ != nullptr) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

// Each name is matched against direct children only.
Transform* Transform::Find(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (Transform* child : children_) {
        if (child->gameObject()->name != head) continue;
        if (slash == std::string_view::npos) return child;
        // Siblings may share a name, so a failed search below one goes on to the next.
        if (Transform* found = child->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

}  // namespace engine
