/*
 * Picks the separators for number texts by matching the language part of a tag against a small
 * table. Current answers in a fixed order: the culture set by SetCurrent, English when no engine
 * runs, and otherwise the engine's setting, looked up again only when its text changes. The fixed
 * culture and the cached setting are globals without a lock, so calls must not overlap between
 * threads.
 */
#include "game/Culture.h"

#include <array>
#include <cctype>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/Config.h"

namespace {

struct LanguageSeparators {
    std::string_view language;
    std::string_view decimalSeparator;
    std::string_view groupSeparator;
};

// Grouped by language only: regional variants share their language's separators. The spaces
// are the no-break spaces those languages group with, so a number never wraps on a label.
constexpr std::array<LanguageSeparators, 17> kLanguages{{
    {"en", ".", ","},
    {"ja", ".", ","},
    {"ko", ".", ","},
    {"zh", ".", ","},
    {"de", ",", "."},
    {"es", ",", "."},
    {"id", ",", "."},
    {"it", ",", "."},
    {"nl", ",", "."},
    {"pt", ",", "."},
    {"tr", ",", "."},
    {"fr", ",", "\u202F"},
    {"cs", ",", "\u00A0"},
    {"pl", ",", "\u00A0"},
    {"ru", ",", "\u00A0"},
    {"sv", ",", "\u00A0"},
    {"uk", ",", "\u00A0"},
}};

std::optional<Culture> fixedCulture;
// The last setting read from the running game, so a per-frame text costs one comparison.
std::string settingName;
Culture settingCulture = Culture::English();

bool SameLanguage(std::string_view tag, std::string_view language) {
    const size_t end = tag.find_first_of("-_");
    // Without a separator end is npos and substr keeps the whole tag; "de-DE" gives "de".
    const std::string_view head = tag.substr(0, end);
    if (head.size() != language.size()) return false;
    for (size_t i = 0; i < head.size(); ++i) {
        // The cast matters because tolower is undefined for negative char values. Only the tag is
        // lowered, so the table's languages must stay in lower case.
        if (std::tolower(static_cast<unsigned char>(head[i])) != language[i]) return false;
    }
    return true;
}

}  // namespace

const Culture& Culture::English() {
    static const Culture english{"en", ".", ",", "-"};
    return english;
}

std::optional<Culture> Culture::Find(std::string_view name) {
    for (const LanguageSeparators& entry : kLanguages) {
        if (SameLanguage(name, entry.language)) {
            // The tag is kept as given: "DE_at" returns a culture of that name with the German
            // separators.
            return Culture{std::string(name), std::string(entry.decimalSeparator),
                           std::string(entry.groupSeparator), "-"};
        }
    }
    return std::nullopt;
}

// The result refers to shared storage that a later SetCurrent or changed setting may rewrite, so
// copy it to keep it.
const Culture& Culture::Current() {
    if (fixedCulture) return *fixedCulture;
    if (!engine::Engine::HasCurrent()) return English();
    const std::string& name = engine::Engine::Current().Settings().Culture();
    if (name != settingName) {
        // Stored before the lookup, so an unknown name is searched and logged once and not on
        // every call.
        settingName = name;
        if (std::optional<Culture> found = Find(name)) {
            settingCulture = *found;
        } else {
            engine::Log::Error("Unknown culture \"" + name + "\": numbers use \".\" and \",\"");
            settingCulture = English();
        }
    }
    return settingCulture;
}

void Culture::SetCurrent(const Culture& culture) {
    fixedCulture = culture;
}

void Culture::ResetCurrent() {
    fixedCulture.reset();
}
