#pragma once
// A button was clicked: published after its listeners have run, so that whoever listens (the
// sound of a press) can tell what the click already answered.

namespace engine {

struct ClickEvent {};

}  // namespace engine
