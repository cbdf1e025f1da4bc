/*
 * Places the active child widgets side by side and remembers what it laid out: the children in
 * order with their sizes and pivots, plus the settings used. LateUpdate compares that record with
 * the present state and calls LayoutNow only on a difference. LayoutNow makes two passes, first
 * sizing the children and adding up the total, then placing them from it. Positions are not in the
 * record, so a child moved by hand stays there until something else changes.
 */
#include "engine/widgets/RowLayout.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/widgets/RectTransform.h"

namespace engine {

// The record of the last layout holds pointers to the source's children, so it is not copied. A
// new setting has to be listed here and in Current, or copies lose it and changes to it go
// unnoticed.
RowLayout::RowLayout(const RowLayout& other)
    : Component(other),
      spacing(other.spacing),
      paddingLeft(other.paddingLeft),
      paddingRight(other.paddingRight),
      paddingTop(other.paddingTop),
      paddingBottom(other.paddingBottom),
      alignment(other.alignment),
      controlChildWidth(other.controlChildWidth),
      controlChildHeight(other.controlChildHeight) {}

RowLayout::Settings RowLayout::Current() const {
    Settings settings{.spacing = spacing,
                      .paddingLeft = paddingLeft,
                      .paddingRight = paddingRight,
                      .paddingTop = paddingTop,
                      .paddingBottom = paddingBottom,
                      .alignment = alignment,
                      .controlChildWidth = controlChildWidth,
                      .controlChildHeight = controlChildHeight,
                      .size = {},
                      .pivot = {}};
    if (const auto* rect = gameObject()->GetComponent<RectTransform>()) {
        settings.size = rect->Size();
        settings.pivot = rect->Pivot();
    }
    return settings;
}

void RowLayout::Snapshot(std::vector<Laid>& out) const {
    out.clear();
    for (Transform* child : transform()->Children()) {
        if (!child->gameObject()->ActiveSelf()) continue;
        const auto* rect = child->gameObject()->GetComponent<RectTransform>();
        if (rect == nullptr) continue;
        out.push_back({child, rect->Size(), rect->Pivot()});
    }
}

bool RowLayout::Changed() {
    // Stays true while the RectTransform is missing, so LayoutNow is retried on each LateUpdate
    // but logs once.
    if (!everLaid_) return true;
    if (!(Current() == laidWith_)) return true;
    Snapshot(scratch_);
    return scratch_ != laid_;
}

void RowLayout::OnEnable() {
    LayoutNow();
}

void RowLayout::LateUpdate() {
    if (Changed()) LayoutNow();
}

void RowLayout::LayoutNow() {
    auto* rect = gameObject()->GetComponent<RectTransform>();
    if (rect == nullptr) {
        if (!reportedMissingRect_) {
            reportedMissingRect_ = true;
            Log::Error("RowLayout on \"" + gameObject()->name + "\" needs a RectTransform");
        }
        return;
    }
    const Vector2 size = rect->Size();
    const Vector2 pivot = rect->Pivot();
    const Vector2 innerMin{-pivot.x * size.x + paddingLeft, -pivot.y * size.y + paddingBottom};
    const float innerWidth = size.x - paddingLeft - paddingRight;
    const float innerHeight = size.y - paddingTop - paddingBottom;

    Snapshot(scratch_);
    const int count = static_cast<int>(scratch_.size());
    // Three children in 320 pixels with spacing 10 get (320 - 20) / 3 = 100 each.
    const float sharedWidth =
        count > 0 ? std::max(0.0f, (innerWidth - spacing * static_cast<float>(count - 1)) /
                                       static_cast<float>(count))
                  : 0;

    float total = 0;
    for (Laid& entry : scratch_) {
        auto* child = entry.child->gameObject()->GetComponent<RectTransform>();
        // A child stretched by its anchors would change size with the row; the row sizes it.
        if (!(child->AnchorMin() == child->AnchorMax())) {
            // Read before the anchors change, because the size depends on their span.
            const Vector2 keep = child->Size();
            child->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
            child->SetSize(keep);
        }
        Vector2 childSize = child->Size();
        if (controlChildWidth) childSize.x = sharedWidth;
        if (controlChildHeight) childSize.y = std::max(0.0f, innerHeight);
        if (!(childSize == child->Size())) child->SetSize(childSize);
        // The record must hold the size as set here, or the next comparison would see a change and
        // lay out again.
        entry.size = childSize;
        total += childSize.x;
    }
    if (count > 1) total += spacing * static_cast<float>(count - 1);

    float x = innerMin.x;
    // A 220 wide row in 320 starts 50 in when centred and 100 in when right-aligned. A centred row
    // that is too wide gets a negative offset and overflows equally on both sides.
    if (alignment == Alignment::Center) x += (innerWidth - total) / 2;
    if (alignment == Alignment::Right) x += innerWidth - total;
    for (const Laid& entry : scratch_) {
        Transform* child = entry.child;
        const Vector2 childPivot = entry.pivot;
        const Vector3 local = child->LocalPosition();
        // The local position is the pivot's, not the corner's: a left edge at -90, width 100 and
        // pivot 0.5 give -40.
        child->SetLocalPosition(
            {x + childPivot.x * entry.size.x,
             innerMin.y + (innerHeight - entry.size.y) / 2 + childPivot.y * entry.size.y, local.z});
        x += entry.size.x + spacing;
    }

    laid_.swap(scratch_);
    laidWith_ = Current();
    everLaid_ = true;
}

}  // namespace engine
