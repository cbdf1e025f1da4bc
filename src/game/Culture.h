#pragma once
// How numbers read in the player's language: the decimal and group separators that every number
// text of the game follows. One culture is current; the game's "culture" setting picks it.

#include <optional>
#include <string>
#include <string_view>

class Culture {
public:
    std::string name;
    std::string decimalSeparator;
    std::string groupSeparator;
    std::string negativeSign;

    // "." decimals and "," groups: the default, and what an unknown setting falls back to.
    static const Culture& English();
    // By language ("de", "de-DE", "de_AT", any case); empty for a language we do not know.
    static std::optional<Culture> Find(std::string_view name);

    // The fixed culture when one is set, else the running game's setting, else English. An
    // unknown setting is logged once and reads as English.
    static const Culture& Current();
    // Fixes the culture whatever the settings say (tests, tools); Reset goes back to the setting.
    static void SetCurrent(const Culture& culture);
    static void ResetCurrent();
};
