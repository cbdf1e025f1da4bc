#pragma once
// Shared base of the two result panels (win and lose): the reward shown after a level and the
// OK that returns to the menu.

#include "ui/UI_Panel.h"

class ResultPanel : public UI_Panel {
public:
    ENGINE_CLONEABLE(ResultPanel)
};
