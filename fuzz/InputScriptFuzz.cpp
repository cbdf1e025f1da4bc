// A scripted input file for headless runs: refused with a line-numbered error, or every command
// well formed.

#include <cmath>
#include <string>
#include <vector>

#include "FuzzTarget.h"
#include "engine/input/InputScript.h"

void FuzzInputScript(std::string_view input) {
    std::vector<std::string> errors;
    const auto script = engine::InputScript::Parse(input, "fuzz.input", errors);
    if (!script) {
        if (errors.empty()) FuzzFault("a script refused without an error");
        return;
    }
    for (const auto& command : script->Commands()) {
        if (!std::isfinite(command.seconds) || command.seconds < 0 || command.frame < 0)
            FuzzFault("a bad moment passed");
        for (const engine::Vector2& point : {command.from, command.to}) {
            if (!(point.x >= 0 && point.x <= 1080 && point.y >= 0 && point.y <= 1920))
                FuzzFault("a point off the canvas passed");
        }
    }
}
