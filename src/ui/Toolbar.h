#pragma once
// The main menu's toolbar: the row of options at the bottom of the menu and the option panel
// each one opens. It slides in at idle and hides while a level is played.

#include "ui/UI_Panel.h"

class Toolbar : public UI_Panel {
public:
    ENGINE_CLONEABLE(Toolbar)
};
