#pragma once
// The items of one frame, gathered from every visible renderer, then sorted and drawn. Reused from
// frame to frame so that steady play does not allocate.

#include <vector>

#include "engine/render/DrawItem.h"

namespace engine {

class DrawList {
public:
    DrawItem& Add() {
        items_.emplace_back();
        return items_.back();
    }
    void Clear() { items_.clear(); }
    std::vector<DrawItem>& Items() { return items_; }
    const std::vector<DrawItem>& Items() const { return items_; }

private:
    std::vector<DrawItem> items_;
};

}  // namespace engine
