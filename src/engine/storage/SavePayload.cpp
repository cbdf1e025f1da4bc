/*
 * Converts the store's key-value map to JSON text and back. Both directions hold to one flat
 * object whose values are int32 numbers or strings. Parse fills a local map first and hands it
 * over once every entry has passed, so a failed call leaves the caller's map as it was.
 */
#include "engine/storage/SavePayload.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/storage/JsonValues.h"

namespace engine {

bool SavePayload::Parse(std::string_view text, Values& values, std::string& reason) {
    bool tooDeep = false;
    const nlohmann::json parsed = nlohmann::json::parse(text, JsonDepthLimit(tooDeep), false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        reason = "its contents are not a JSON object";
        return false;
    }
    if (tooDeep) {
        reason = "its contents are " + JsonTooDeep();
        return false;
    }
    Values read;
    for (const auto& [key, value] : parsed.items()) {
        // Floats do not count as integers: 1.0 falls through to the unknown kind, while 2147483648
        // and -2147483649 are refused as out of range rather than wrapped by the cast below.
        if (value.is_number_integer()) {
            // nlohmann reads every non-negative number as unsigned.
            const bool inRange =
                value.is_number_unsigned()
                    ? value.get<uint64_t>() <= static_cast<uint64_t>(INT32_MAX)
                    : value.get<int64_t>() >= INT32_MIN && value.get<int64_t>() <= INT32_MAX;
            if (!inRange) {
                reason = "the value of " + Quoted(key) + " is out of range";
                return false;
            }
            read.emplace(key, static_cast<int32_t>(value.get<int64_t>()));
        } else if (value.is_string()) {
            read.emplace(key, value.get<std::string>());
        } else {
            reason = "the value of " + Quoted(key) + " is of an unknown kind";
            return false;
        }
    }
    values = std::move(read);
    return true;
}

std::string SavePayload::Dump(const Values& values) {
    nlohmann::json payload = nlohmann::json::object();
    for (const auto& [key, value] : values) {
        if (const auto* number = std::get_if<int32_t>(&value)) {
            payload[key] = *number;
        } else {
            payload[key] = std::get<std::string>(value);
        }
    }
    // dump() throws on text that is not valid UTF-8, so SaveStore checks keys and texts before
    // they enter the map.
    return payload.dump();
}

}  // namespace engine
