#pragma once
// Where the field's finish line runs, for the spawners that place things relative to it: the
// line is a scene object held by the main camera's framing.

class FinishLine {
public:
    // The finish line's world y; 0, with an error, in a scene without a framing camera or a line.
    static float Y();
};
