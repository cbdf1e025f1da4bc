#pragma once
// A stand-alone timed chest that opens once a day and grants nothing: it keeps its last-open time
// in the device's plain settings rather than the save file. Not placed in the shipped menu.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/DateTime.h"
#include "engine/core/Ref.h"
#include "engine/storage/Prefs.h"
#include "engine/widgets/Text.h"

class TimedTest : public engine::Component {
public:
    ENGINE_CLONEABLE(TimedTest)

    static inline const std::string lastOpenTime_key = "LastOpenTime";

    int secondsToWait = 86400;
    engine::Ref<engine::Text> timeToWaitText;
    // Local time, to whole seconds: what the settings file holds.
    engine::DateTime lastOpenTime;

    // Reads the last-open time from the settings file of the data folder.
    void Start() override;
    void Update() override;

    void OpenChest();
    // "Ready to open!", or "Open After: " and the time left.
    void UpdateTimeToWaitText();
    static std::string FormatTime(double totalSeconds);
    // Stores the time, logs it and flushes the settings file.
    void SaveLastOpenTime();

    void RemapReferences(const engine::CloneMap& map) override;

private:
    engine::Prefs& Settings();

    std::optional<engine::Prefs> m_prefs;
    int64_t m_shownSeconds = -2;
};
