// A scripted input file for headless runs: refused with a line-numbered error, or every command
// well formed (docs/input.md: clicks and drags on the canvas, recorded pointers at any finite
// point).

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
        // A click or a drag is made on the canvas; a pressed pointer may leave it, so the
        // events a record holds may be anywhere, as long as they are somewhere.
        using Kind = engine::InputScript::Command::Kind;
        const bool made = command.kind == Kind::Click || command.kind == Kind::Drag;
        for (const engine::Vector2& point : {command.from, command.to}) {
            if (!std::isfinite(point.x) || !std::isfinite(point.y))
                FuzzFault("a point that is not a number passed");
            if (made && !(point.x >= 0 && point.x <= 1080 && point.y >= 0 && point.y <= 1920))
                FuzzFault("a click or drag off the canvas passed");
        }
    }
}
