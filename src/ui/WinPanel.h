#pragma once
// The panel shown after a won level.

#include "ui/ResultPanel.h"

class WinPanel : public ResultPanel {
public:
    ENGINE_CLONEABLE(WinPanel)
};
