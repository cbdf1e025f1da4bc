#pragma once
// The collect effect of the common overlay: icons that fly from the place of a gain to the
// matching counter of the resources bar.

#include "engine/core/Component.h"

class GetItem : public engine::Component {
public:
    ENGINE_CLONEABLE(GetItem)
};
