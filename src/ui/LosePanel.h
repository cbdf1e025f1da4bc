#pragma once
// The panel shown after a lost level, with its continue and retry choices.

#include "ui/ResultPanel.h"

class LosePanel : public ResultPanel {
public:
    ENGINE_CLONEABLE(LosePanel)
};
