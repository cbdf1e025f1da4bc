#pragma once
// The decrypted contents of a save file: a JSON object of int32 values and texts. Reading it
// refuses anything the store could not have written, so damage is never taken as progress.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class SavePayload {
public:
    using Value = std::variant<int32_t, std::string>;
    using Values = std::map<std::string, Value, std::less<>>;

    // False with `reason` set when the text is not such an object.
    static bool Parse(std::string_view text, Values& values, std::string& reason);
    static std::string Dump(const Values& values);
};

}  // namespace engine
