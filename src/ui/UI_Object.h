#pragma once
// Marks a plain interface object that others switch on and off as a whole, such as an icon's
// alert badge. It carries nothing of its own.

#include "engine/core/Component.h"

class UI_Object : public engine::Component {
public:
    ENGINE_CLONEABLE(UI_Object)
};
