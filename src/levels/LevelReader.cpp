/*
 * Turns a level file's JSON into a LevelData, going on after a faulty field so that one pass
 * reports as many problems as it can. ReadFile fetches the bytes and turns read failures into
 * problems; Parse checks that the text is one JSON object and then hands each field to a
 * FieldReader. The reader's methods share a contract: on success they write the output, on failure
 * they add a problem with the field's path and leave the output at its default. ReadWave does the
 * same for each wave record.
 */
#include "levels/LevelReader.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>

#include "engine/storage/AtomicFile.h"
#include "engine/storage/JsonValues.h"
#include "game/EnumValues.h"

namespace {

using nlohmann::json;

// The whole number a JSON value holds, if it is one that fits 64 bits. nlohmann keeps
// non-negative numbers unsigned, and reading one above the signed range as signed wraps it.
std::optional<int64_t> WholeNumber(const json& value) {
    // Must come before the signed test: is_number_integer is true for unsigned values too, and
    // 9223372036854775808 read as signed would turn negative. A number written with a fraction,
    // even 3.0, is a float to the parser and gives no value here.
    if (value.is_number_unsigned()) {
        const auto number = value.get<uint64_t>();
        if (number > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return {};
        return static_cast<int64_t>(number);
    }
    if (value.is_number_integer()) return value.get<int64_t>();
    return {};
}

// Reads values out of one file's JSON, noting each fault with the field's path.
class FieldReader {
public:
    FieldReader(const std::string& file, std::vector<LevelProblem>& problems)
        : file_(file), problems_(problems) {}

    void Problem(const std::string& field, const std::string& message) {
        problems_.push_back({file_, field, message});
    }

    // Reports keys outside `known` and returns whether every key in `required` is there.
    bool Keys(const json& object, const std::string& path, const std::set<std::string>& known,
              const std::set<std::string>& required) {
        // Both loops run to their end, so one call tells of every unknown and every missing key. A
        // missing key does not stop the reading of the others.
        for (const auto& [key, value] : object.items()) {
            if (!known.contains(key)) Problem(Join(path, key), "is not a field of this record");
        }
        bool complete = true;
        for (const std::string& key : required) {
            if (!object.contains(key)) {
                Problem(Join(path, key), "is missing");
                complete = false;
            }
        }
        return complete;
    }

    // Goes through 64 bits so that the range can be tested before narrowing: 3000000000 is a whole
    // number but does not fit an int, and is refused instead of wrapped. `out` changes only on
    // success.
    bool Int(const json& value, const std::string& path, int& out) {
        if (const std::optional<int64_t> wide = WholeNumber(value)) {
            if (*wide >= std::numeric_limits<int>::min() &&
                *wide <= std::numeric_limits<int>::max()) {
                out = static_cast<int>(*wide);
                return true;
            }
        }
        Problem(path, "expects a whole number, found " + Show(value));
        return false;
    }

    bool Float(const json& value, const std::string& path, float& out) {
        if (value.is_number()) {
            const double wide = value.get<double>();
            // Tested after narrowing, because 1e39 is a finite double yet becomes infinite as a
            // float. Whole numbers such as 2 are accepted too.
            if (std::isfinite(static_cast<float>(wide))) {
                out = static_cast<float>(wide);
                return true;
            }
        }
        Problem(path, "expects a number, found " + Show(value));
        return false;
    }

    bool Bool(const json& value, const std::string& path, bool& out) {
        if (value.is_boolean()) {
            out = value.get<bool>();
            return true;
        }
        Problem(path, "expects true or false, found " + Show(value));
        return false;
    }

    // All or nothing: for [1, "a", 3] the problem is noted at "[1]" of the path, and `out` keeps
    // all three of its old coordinates.
    bool Cell(const json& value, const std::string& path, engine::Vector3Int& out) {
        if (!value.is_array() || value.size() != 3) {
            Problem(path, "expects a cell [x, y, z], found " + Show(value));
            return false;
        }
        // Read into a local first, so a half-read cell never reaches `out`.
        engine::Vector3Int cell;
        // Each coordinate is read, so that every bad one is reported.
        const bool x = Int(value[0], path + "[0]", cell.x);
        const bool y = Int(value[1], path + "[1]", cell.y);
        const bool z = Int(value[2], path + "[2]", cell.z);
        const bool ok = x && y && z;
        if (ok) out = cell;
        return ok;
    }

    bool Pair(const json& value, const std::string& path, Dimension& out) {
        if (!value.is_array() || value.size() != 2) {
            Problem(path, "expects a pair [x, y], found " + Show(value));
            return false;
        }
        Dimension pair;
        // Kept in separate variables, since joining the calls with && would skip y after a bad x
        // and leave its fault unreported.
        const bool x = Int(value[0], path + "[0]", pair.x);
        const bool y = Int(value[1], path + "[1]", pair.y);
        const bool ok = x && y;
        if (ok) out = pair;
        return ok;
    }

    // Alpha is required: a list of three numbers is refused as a whole. The components need only
    // be finite; no range is enforced.
    bool Color(const json& value, const std::string& path, engine::Color& out) {
        if (!value.is_array() || value.size() != 4) {
            Problem(path, "expects a colour [r, g, b, a], found " + Show(value));
            return false;
        }
        engine::Color color;
        const bool r = Float(value[0], path + "[0]", color.r);
        const bool g = Float(value[1], path + "[1]", color.g);
        const bool b = Float(value[2], path + "[2]", color.b);
        const bool a = Float(value[3], path + "[3]", color.a);
        const bool ok = r && g && b && a;
        if (ok) out = color;
        return ok;
    }

    // A list whose items `item` reads; faulty items are reported and left out.
    template <class T, class ReadItem>
    void List(const json& value, const std::string& path, std::vector<T>& out, ReadItem item) {
        // Anything but a list leaves `out` as it was, whereas an empty list replaces it with an
        // empty one.
        if (!value.is_array()) {
            Problem(path, "expects a list, found " + Show(value));
            return;
        }
        // Items gather here and replace `out` at the end. A dropped item leaves no gap: [1, "x",
        // 3] read as whole numbers reports "[1]" and yields {1, 3}.
        std::vector<T> items;
        for (std::size_t i = 0; i < value.size(); ++i) {
            T entry{};
            if (item(value[i], path + "[" + std::to_string(i) + "]", entry))
                items.push_back(std::move(entry));
        }
        out = std::move(items);
    }

    // An enumeration by name, or by the number of one of its values.
    template <ListedEnum E>
    bool Enum(const json& value, const std::string& path, E& out) {
        // Empty for strings and fractions, so those can match by name or not at all.
        const std::optional<int64_t> number = WholeNumber(value);
        // Only listed values are compared, so `out` never receives a number that the enumeration
        // does not list.
        for (E candidate : EnumValues<E>::values) {
            if ((value.is_string() && value.get<std::string>() == Data::ToString(candidate)) ||
                (number && *number == static_cast<int64_t>(candidate))) {
                out = candidate;
                return true;
            }
        }
        // Built only after nothing matched, so the message can offer every accepted name.
        std::string names;
        for (E candidate : EnumValues<E>::values)
            names += (names.empty() ? "" : ", ") + Quote(Data::ToString(candidate));
        Problem(path, "expects one of " + names + ", found " + Show(value));
        return false;
    }

    // Block kinds: one name, a list of names, or the bit set as a number.
    bool Blocks(const json& value, const std::string& path, Data::BlockType& out) {
        // The seven lowest bits together: 1 + 2 + 4 + 8 + 16 + 32 + 64.
        constexpr int64_t kAllKinds = 127;
        // Numbers are taken here and not by Enum, which accepts one listed value at a time; a bit
        // set may combine several, as 5 combines 1 and 4. A number above the signed 64-bit range
        // gives empty `bits` and is refused with the rest.
        if (value.is_number_integer()) {
            const std::optional<int64_t> bits = WholeNumber(value);
            if (bits && *bits >= 0 && *bits <= kAllKinds) {
                out = static_cast<Data::BlockType>(*bits);
                return true;
            }
            Problem(path, "expects a bit set from 0 to 127, found " + Show(value));
            return false;
        }
        if (value.is_string()) return Enum(value, path, out);
        if (value.is_array()) {
            // Kinds are joined with OR, so order and repeats make no difference. An empty list is
            // accepted and gives 0, which LevelRules::Check reports as naming no block kind.
            int32_t bits = 0;
            bool ok = true;
            for (std::size_t i = 0; i < value.size(); ++i) {
                Data::BlockType kind{};
                if (Enum(value[i], path + "[" + std::to_string(i) + "]", kind))
                    bits |= static_cast<int32_t>(kind);
                else
                    ok = false;
            }
            // Unlike List, one bad entry discards the whole set: `out` keeps its default rather
            // than a set with a kind left out. The loop still runs on, so each bad entry is
            // reported.
            if (ok) out = static_cast<Data::BlockType>(bits);
            return ok;
        }
        Problem(path, "expects block kind names, found " + Show(value));
        return false;
    }

    // "Waves[2]" and "Count" give "Waves[2].Count"; at the top level the path is empty and the key
    // stands alone, without a leading dot.
    static std::string Join(const std::string& path, const std::string& key) {
        return path.empty() ? key : path + "." + key;
    }

private:
    static std::string Quote(const std::string& text) { return "\"" + text + "\""; }

    // Cuts the value to 40 bytes plus the dots, so that a long nested list standing where a number
    // belongs does not flood the message.
    static std::string Show(const json& value) {
        std::string text = value.dump();
        constexpr std::size_t kLongest = 40;
        if (text.size() > kLongest) text = text.substr(0, kLongest) + "...";
        return text;
    }

    // Both are references to the caller's objects: problems land directly in the caller's list, in
    // the order they are found, and the reader must not outlive either.
    const std::string& file_;
    std::vector<LevelProblem>& problems_;
};

// Fills a wave that already holds its defaults, so an absent or faulty field simply keeps them.
// Only `cells` is required. A value that is not an object gives one problem and leaves the wave
// untouched.
void ReadWave(FieldReader& reader, const json& value, const std::string& path, BlockWave& wave) {
    if (!value.is_object()) {
        reader.Problem(path, "expects a wave record");
        return;
    }
    reader.Keys(value, path,
                {"waveColor", "SpawnPoints", "Templates", "Count", "cells", "HardnessLevel",
                 "overrideCounts", "isBossFight"},
                {"cells"});
    auto field = [&](const char* key) {
        return FieldReader::Join(path, key);
    };
    // Each lookup is guarded by contains: operator[] on a const json object is undefined for a key
    // that is not there.
    if (value.contains("waveColor"))
        reader.Color(value["waveColor"], field("waveColor"), wave.waveColor);
    if (value.contains("SpawnPoints")) {
        reader.List(value["SpawnPoints"], field("SpawnPoints"), wave.SpawnPoints,
                    [&](const json& item, const std::string& at, int& out) {
                        return reader.Int(item, at, out);
                    });
    }
    if (value.contains("Templates")) {
        reader.List(value["Templates"], field("Templates"), wave.Templates,
                    [&](const json& item, const std::string& at, std::string& out) {
                        // Any string passes; whether a template of that name exists is not looked
                        // up here.
                        if (item.is_string()) {
                            out = item.get<std::string>();
                            return true;
                        }
                        reader.Problem(at, "expects a template name");
                        return false;
                    });
    }
    if (value.contains("Count")) reader.Int(value["Count"], field("Count"), wave.Count);
    if (value.contains("cells")) {
        reader.List(value["cells"], field("cells"), wave.cells,
                    [&](const json& item, const std::string& at, engine::Vector3Int& out) {
                        return reader.Cell(item, at, out);
                    });
    }
    if (value.contains("HardnessLevel"))
        reader.Enum(value["HardnessLevel"], field("HardnessLevel"), wave.HardnessLevel);
    if (value.contains("overrideCounts"))
        reader.Bool(value["overrideCounts"], field("overrideCounts"), wave.overrideCounts);
    if (value.contains("isBossFight"))
        reader.Bool(value["isBossFight"], field("isBossFight"), wave.isBossFight);
}

}  // namespace

// Null comes only from text that is unusable as a whole: broken JSON, nesting too deep, or a root
// that is not an object. Once the level is created it is returned whatever its fields hold, so a
// caller has to look at `problems` to know whether it was read in full.
std::shared_ptr<LevelData> LevelReader::Parse(std::string_view text, const std::string& name,
                                              const std::string& file,
                                              std::vector<LevelProblem>& problems) {
    FieldReader reader(file, problems);
    json root;
    bool tooDeep = false;
    try {
        root = json::parse(text, engine::JsonDepthLimit(tooDeep));
    } catch (const json::exception& error) {
        // Syntax, and numbers too large for a double ("1e400") alike.
        reader.Problem("", std::string("is not valid JSON: ") + error.what());
        return nullptr;
    }
    // This case is told by the flag and not by an exception, so it has to be checked before
    // anything in `root` is used.
    if (tooDeep) {
        reader.Problem("", "is " + engine::JsonTooDeep() + ", far more than a level needs");
        return nullptr;
    }
    // Text such as [] or 3 is valid JSON and gets this far without being a record.
    if (!root.is_object()) {
        reader.Problem("", "expects one level record, a JSON object");
        return nullptr;
    }

    auto level = std::make_shared<LevelData>();
    level->name = name;
    reader.Keys(root, "",
                {"Grid_Dimension", "Waves", "spawnerSpeed", "blocks", "wavesCount",
                 "old_wavesCount", "DrawDimension", "old_dimension", "offset", "BaseCells"},
                {"Grid_Dimension", "Waves", "DrawDimension", "offset", "BaseCells"});
    if (root.contains("Grid_Dimension"))
        reader.Pair(root["Grid_Dimension"], "Grid_Dimension", level->Grid_Dimension);
    if (root.contains("Waves")) {
        const json& waves = root["Waves"];
        if (!waves.is_array()) {
            reader.Problem("Waves", "expects a list of waves");
        } else {
            // Sized up front so that a faulty wave keeps its place with default values. Indexes
            // then match the file, and rules that compare a wave with the one before it still see
            // the right neighbours.
            level->Waves.resize(waves.size());
            for (std::size_t i = 0; i < waves.size(); ++i)
                ReadWave(reader, waves[i], "Waves[" + std::to_string(i) + "]", level->Waves[i]);
        }
    }
    if (root.contains("spawnerSpeed"))
        reader.Enum(root["spawnerSpeed"], "spawnerSpeed", level->spawnerSpeed);
    if (root.contains("blocks")) reader.Blocks(root["blocks"], "blocks", level->blocks);
    if (root.contains("wavesCount"))
        reader.Int(root["wavesCount"], "wavesCount", level->wavesCount);
    if (root.contains("old_wavesCount"))
        reader.Int(root["old_wavesCount"], "old_wavesCount", level->old_wavesCount);
    if (root.contains("DrawDimension"))
        reader.Pair(root["DrawDimension"], "DrawDimension", level->DrawDimension);
    if (root.contains("old_dimension"))
        reader.Pair(root["old_dimension"], "old_dimension", level->old_dimension);
    if (root.contains("offset")) reader.Cell(root["offset"], "offset", level->offset);
    if (root.contains("BaseCells")) {
        reader.List(root["BaseCells"], "BaseCells", level->BaseCells,
                    [&](const json& item, const std::string& at, engine::Vector3Int& out) {
                        return reader.Cell(item, at, out);
                    });
    }
    return level;
}

// The two names differ: for "level_01.json" problems carry the full file name, while the level
// itself is called "level_01". The specific read failures are handled first, so that the last
// branch is left with those only the system's text can explain.
std::shared_ptr<LevelData> LevelReader::ReadFile(const std::filesystem::path& path,
                                                 std::vector<LevelProblem>& problems) {
    const std::string file = path.filename().string();
    const engine::AtomicFile::ReadResult read = engine::AtomicFile::Read(path, kMaxFileSize);
    if (read.status == engine::AtomicFile::ReadResult::Status::TooLarge) {
        problems.push_back(
            {file, "",
             "is larger than a level file can be (" + std::to_string(kMaxFileSize) + " bytes)"});
        return nullptr;
    }
    if (read.status == engine::AtomicFile::ReadResult::Status::Missing) {
        problems.push_back({file, "", "is missing"});
        return nullptr;
    }
    if (read.status != engine::AtomicFile::ReadResult::Status::Ok) {
        // What stands there, as the system tells it: "is a FIFO", "Is a directory", ...
        const std::size_t colon = read.error.rfind(": ");
        // Keeps the part after the last ": ", so "some/path: Is a directory" is shown as "Is a
        // directory"; the problem already names the file. Text without that separator is shown
        // whole.
        problems.push_back(
            {file, "",
             "cannot be read (" +
                 (colon == std::string::npos ? read.error : read.error.substr(colon + 2)) + ")"});
        return nullptr;
    }
    return Parse(read.bytes, path.stem().string(), file, problems);
}
