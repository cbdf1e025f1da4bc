/*
 * Polls the mute state each frame; a change switches the sign and raises a toast.
 */
#include "ui/MuteSign.h"

#include "game/GameSounds.h"
#include "ui/CommonUI.h"

// Sets the starting state without a toast, so Update announces only later changes.
void MuteSign::Start() {
    shown_ = GameSounds::Current().Muted();
    if (engine::GameObject* object = sign.Get()) object->SetActive(shown_);
}

void MuteSign::Update() {
    const bool muted = GameSounds::Current().Muted();
    if (muted == shown_) return;
    shown_ = muted;
    if (engine::GameObject* object = sign.Get()) object->SetActive(muted);
    CommonUI::Say(muted ? "SOUND OFF - M turns it on" : "SOUND ON");
}

void MuteSign::RemapReferences(const engine::CloneMap& map) {
    map.Remap(sign);
}
