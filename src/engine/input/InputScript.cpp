/*
 * Reads input scripts, in which each line gives a moment and a command, into a list of checked
 * commands. Load gets the text through ReadText and hands it to Parse, which cuts every line into
 * words and gives them to a fresh LineReader: first ReadWhen for the moment, then ReadCommand,
 * which turns to ReadEvent for the verbs of run records. A bad line adds one message to the
 * caller's list and reading goes on, but a single bad line means no script is returned. Word and
 * Unword are a pair that lets any non-empty text travel as one word of a line.
 */
#include "engine/input/InputScript.h"
#include "engine/core/NumberText.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>

#include "engine/input/KeyNames.h"
#include "engine/input/PadNames.h"
#include "engine/input/SwipeDetector.h"
#include "engine/storage/AtomicFile.h"
#include "engine/widgets/WidgetSpace.h"

namespace engine {
namespace {

std::string Quote(std::string_view text) {
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted += '"';
    quoted += text;
    quoted += '"';
    return quoted;
}

template <class T>
bool ParseWhole(std::string_view text, T& out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    const auto [stop, error] = engine::FromChars(text.data(), end, out);
    // The number must fill the whole text: "12x" parses up to the x and is refused, because stop
    // is not end.
    return error == std::errc() && stop == end;
}

// A drag's points, start and end included: a long gesture, never a path through the screen.
constexpr std::size_t kMaxDragPoints = 16;

// One line's reading, with the first problem found.
class LineReader {
public:
    // Keeps a view of the source name, which must outlive the reader.
    LineReader(std::string_view source, int line) : source_(source), line_(line) {}

    // Builds the message as source, line and problem, as in "demo.txt:3: ...". It returns false so
    // that a reading method can record its problem and give up in one statement.
    bool Fail(const std::string& problem) {
        error_ = std::string(source_) + ":" + std::to_string(line_) + ": " + problem;
        return false;
    }
    const std::string& Error() const { return error_; }

    // Needs a non-empty word, which Words guarantees. "t1.5" means 1.5 seconds and "f120" means
    // frame 120; a bare "t" or "f" leaves an empty rest, which ParseWhole refuses.
    bool ReadWhen(std::string_view word, InputScript::Command& command) {
        const std::string_view rest = word.substr(1);
        if (word[0] == 't') {
            command.at = InputScript::Command::At::Seconds;
            // A NaN is not less than 0, so the comparison alone would let it through.
            if (!ParseWhole(rest, command.seconds) || !std::isfinite(command.seconds) ||
                command.seconds < 0) {
                return Fail(Quote(word) +
                            " is not a time: t takes seconds of real time, 0 or more");
            }
            return true;
        }
        if (word[0] == 'f') {
            command.at = InputScript::Command::At::Frame;
            if (!ParseWhole(rest, command.frame) || command.frame < 0) {
                return Fail(Quote(word) +
                            " is not a frame: f takes a whole frame number, 0 or more");
            }
            return true;
        }
        return Fail("a line starts with its moment, t<seconds> or f<frame>, not " + Quote(word));
    }

    bool ReadPoint(std::string_view x, std::string_view y, Vector2& out) {
        // Both words are tried before out is touched, so the message names the first one that is
        // not a number.
        for (std::string_view word : {x, y}) {
            float value = 0;
            if (!ParseWhole(word, value) || !std::isfinite(value)) {
                return Fail(Quote(word) + " is not a number");
            }
        }
        ParseWhole(x, out.x);
        ParseWhole(y, out.y);
        // The edges belong to the canvas: a point exactly at the full width or height is accepted.
        if (out.x < 0 || out.x > WidgetSpace::kWidth || out.y < 0 || out.y > WidgetSpace::kHeight) {
            return Fail("point " + std::string(x) + " " + std::string(y) +
                        " is outside the canvas (x 0 to 1080, y 0 to 1920 from the top-left)");
        }
        return true;
    }

    bool ReadCommand(const std::vector<std::string_view>& words, InputScript::Command& command) {
        using Kind = InputScript::Command::Kind;
        // words[0] is the moment, already read by ReadWhen; the verb is words[1] and its arguments
        // start at words[2].
        if (words.size() < 2)
            return Fail("a command follows the moment: swipe, click, key, drag, pad or stick");
        const std::string_view verb = words[1];
        const std::size_t args = words.size() - 2;
        // Returns Fail's false, so a branch can end with it. For "f10 swipe Up Down" the message
        // says that swipe takes a direction and that 2 words were found.
        auto wrongCount = [&](const char* expected) {
            return Fail(std::string(verb) + " takes " + expected + ", found " +
                        std::to_string(args) + (args == 1 ? " word" : " words"));
        };
        if (verb == "swipe") {
            command.kind = Kind::Swipe;
            if (args != 1) return wrongCount("a direction (Up, Down, Left or Right)");
            if (!SwipeDetector::IsDirection(words[2])) {
                return Fail("unknown direction " + Quote(words[2]) +
                            ": Up, Down, Left or Right, as written");
            }
            command.name = words[2];
            return true;
        }
        if (verb == "click") {
            command.kind = Kind::Click;
            if (args != 2) return wrongCount("a point (x y)");
            return ReadPoint(words[2], words[3], command.from);
        }
        if (verb == "key") {
            command.kind = Kind::Key;
            if (args != 1) return wrongCount("a key name");
            if (!KeyNames::IsKnown(words[2])) {
                // An empty suggestion leaves the hint out of the message.
                const std::string_view hint = KeyNames::Suggest(words[2]);
                return Fail(
                    "unknown key " + Quote(words[2]) +
                    (hint.empty() ? std::string() : " (did you mean " + Quote(hint) + "?)"));
            }
            command.name = words[2];
            return true;
        }
        if (verb == "drag") {
            command.kind = Kind::Drag;
            // Two points make 4 numbers and 16 points make 32; an odd count would leave an x
            // without its y.
            if (args < 4 || args % 2 != 0 || args > 2 * kMaxDragPoints)
                return wrongCount("two points or more (x1 y1 x2 y2 ...), at most 16");
            if (!ReadPoint(words[2], words[3], command.from)) return false;
            // Reads the points between the first and the last. For "f10 drag 1 2 3 4 5 6" there
            // are 8 words: from is 1 2, the loop runs once, at i = 4, for the corner 3 4, and to
            // is 5 6. With two points there are 6 words and the loop does not run.
            for (std::size_t i = 4; i + 2 < words.size(); i += 2) {
                if (!ReadPoint(words[i], words[i + 1], command.corners.emplace_back()))
                    return false;
            }
            return ReadPoint(words[words.size() - 2], words.back(), command.to);
        }
        if (verb == "pad") {
            if (args != 1) return wrongCount("a button name, added or removed");
            // The two connection words are tried before the button names, and they leave the
            // command's name unset.
            if (words[2] == "added" || words[2] == "removed") {
                command.kind = words[2] == "added" ? Kind::PadAdded : Kind::PadRemoved;
                return true;
            }
            command.kind = Kind::Pad;
            if (!PadNames::IsButton(words[2])) return Fail("unknown pad button " + Quote(words[2]));
            command.name = words[2];
            return true;
        }
        if (verb == "stick") {
            command.kind = Kind::Stick;
            if (args != 1) return wrongCount("a direction (Up, Down, Left or Right)");
            if (!SwipeDetector::IsDirection(words[2])) {
                return Fail("unknown direction " + Quote(words[2]) +
                            ": Up, Down, Left or Right, as written");
            }
            command.name = words[2];
            return true;
        }
        // Three outcomes: true for an event that was read, false for one with a problem already
        // recorded, empty for a verb that is not an event. Treating the last two alike would
        // replace the precise message with "unknown command".
        if (const std::optional<bool> event = ReadEvent(words, command)) return *event;
        return Fail("unknown command " + Quote(verb) + ": swipe, click, key, drag, pad or stick");
    }

    // The events of a run record; empty for any other verb.
    std::optional<bool> ReadEvent(const std::vector<std::string_view>& words,
                                  InputScript::Command& command) {
        using Kind = InputScript::Command::Kind;
        const std::string_view verb = words[1];
        const std::size_t args = words.size() - 2;
        // Unlike wrongCount, this makes the comparison itself and gives true when the count fits.
        auto takes = [&](std::size_t count, const char* what) {
            if (args == count) return true;
            return Fail(std::string(verb) + " takes " + what + ", found " + std::to_string(args) +
                        (args == 1 ? " word" : " words"));
        };
        const struct {
            std::string_view verb;
            Kind kind;
        } pointers[] = {{"down", Kind::Down}, {"move", Kind::Move}, {"up", Kind::Up}};
        for (const auto& entry : pointers) {
            if (verb != entry.verb) continue;
            command.kind = entry.kind;
            // The count is settled first, since the code below reads words[2] to words[4] without
            // looking at the size.
            if (!takes(3, "a pointer and a point (pointer x y)")) return false;
            // A real pointer may leave the canvas while it is pressed: any finite point goes.
            if (!ParseWhole(words[2], command.pointer))
                return Fail(Quote(words[2]) + " is not a pointer: a whole number");
            // Pairs each word with the field it fills, so x and y share one check and one message.
            for (auto [word, into] :
                 {std::pair{words[3], &command.from.x}, std::pair{words[4], &command.from.y}}) {
                if (!ParseWhole(word, *into) || !std::isfinite(*into))
                    return Fail(Quote(word) + " is not a number");
            }
            return true;
        }
        if (verb == "keydown" || verb == "keyup") {
            command.kind = verb == "keydown" ? Kind::KeyDown : Kind::KeyUp;
            if (!takes(1, "a key name")) return false;
            // Whatever name the platform gave: a record holds keys the game does not know.
            std::optional<std::string> name = InputScript::Unword(words[2]);
            // Unword gives nothing for a broken escape. An escaped space, "%20", is a valid name
            // here, while the key command would look it up among the known names.
            if (!name || name->empty())
                return Fail(Quote(words[2]) + " is not a key name: %XX escapes only");
            command.name = std::move(*name);
            return true;
        }
        if (verb == "paddown" || verb == "padup") {
            command.kind = verb == "paddown" ? Kind::PadDown : Kind::PadUp;
            if (!takes(1, "a button name")) return false;
            if (!PadNames::IsButton(words[2])) return Fail("unknown pad button " + Quote(words[2]));
            command.name = words[2];
            return true;
        }
        if (verb == "padaxis") {
            command.kind = Kind::PadAxis;
            if (!takes(2, "an axis and a value (LeftX 0.5)")) return false;
            if (!PadNames::IsAxis(words[2]))
                return Fail("unknown pad axis " + Quote(words[2]) + ": LeftX or LeftY");
            // Both ends are allowed. As with times, a NaN would pass the two comparisons, so it is
            // caught by the finite check.
            if (!ParseWhole(words[3], command.value) || !std::isfinite(command.value) ||
                command.value < -1 || command.value > 1)
                return Fail(Quote(words[3]) + " is not an axis value from -1 to 1");
            command.name = words[2];
            return true;
        }
        if (verb == "focus") {
            if (!takes(1, "lost or gained")) return false;
            if (words[2] != "lost" && words[2] != "gained")
                return Fail("focus is lost or gained, not " + Quote(words[2]));
            command.kind = words[2] == "lost" ? Kind::FocusLost : Kind::FocusGained;
            return true;
        }
        const struct {
            std::string_view verb;
            Kind kind;
        } bare[] = {{"minimize", Kind::Minimize}, {"restore", Kind::Restore}, {"quit", Kind::Quit}};
        for (const auto& entry : bare) {
            if (verb != entry.verb) continue;
            command.kind = entry.kind;
            // Any further word is an error: "f10 quit now" reports that quit takes nothing and
            // that 1 word was found.
            return takes(0, "nothing");
        }
        return std::nullopt;
    }

private:
    // Together with the line number, this opens the message that Fail builds.
    std::string_view source_;
    int line_;
    // Empty until Fail is called; Parse reads it just for a line that was refused.
    std::string error_;
};

}  // namespace

// The words are views into the line, so they last no longer than the text behind it.
std::vector<std::string_view> InputScript::Words(std::string_view line) {
    // A comment starts at the first '#', even in the middle of a word, which is why Word escapes
    // that character.
    if (const std::size_t hash = line.find('#'); hash != std::string_view::npos) {
        line = line.substr(0, hash);
    }
    // Lines may end in CR LF; the CR would otherwise stick to the last word and make "Up" an
    // unknown direction. With a comment on the line it was already cut off.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        // Blanks at the end of the line move i to the end with nothing after them; without this
        // test they would add an empty word.
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

// Escapes what would split, cut or confuse a word: blanks, control characters, '#' and '%' itself.
// "a b" becomes "a%20b" and "#" becomes "%23".
std::string InputScript::Word(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string word;
    word.reserve(text.size());
    for (char c : text) {
        // As a signed char, a byte from 0x80 up would be negative: it would count as a control
        // character, and its shifted value would index before kHex. Unsigned, such bytes go
        // through unchanged, so UTF-8 text stays readable.
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= ' ' || byte == 0x7f || c == '%' || c == '#') {
            word += '%';
            word += kHex[byte >> 4];
            word += kHex[byte & 0xf];
        } else {
            word += c;
        }
    }
    return word;
}

// Undoes Word, and takes small hex letters as well. Characters that Word would have escaped are
// accepted as they are, except '%', which must start an escape.
std::optional<std::string> InputScript::Unword(std::string_view word) {
    std::string text;
    text.reserve(word.size());
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (word[i] != '%') {
            text += word[i];
            continue;
        }
        unsigned value = 0;
        // Both digits must exist before the pointers below are formed: in "50%" the '%' is at 2,
        // and 2 + 2 is past the size of 3.
        if (i + 2 >= word.size()) return std::nullopt;
        const auto [end, error] =
            std::from_chars(word.data() + i + 1, word.data() + i + 3, value, 16);
        // "%4g" converts the 4 and stops early, so the end pointer shows that a digit is missing.
        if (error != std::errc() || end != word.data() + i + 3) return std::nullopt;
        text += static_cast<char>(value);
        // Skips the two digits; the loop's own step passes the '%'.
        i += 2;
    }
    return text;
}

std::optional<InputScript> InputScript::Parse(std::string_view text, std::string_view source,
                                              std::vector<std::string>& errors) {
    InputScript script;
    script.source_ = source;
    // The caller's list may already hold messages from elsewhere, so just those added here decide
    // the result.
    const std::size_t errorsBefore = errors.size();
    int lineNumber = 0;
    std::size_t at = 0;
    // The last line needs no newline: when none is found, at becomes size + 1 and the loop ends.
    // Empty text counts as one blank line and gives a script without commands, not an error.
    while (at <= text.size()) {
        const std::size_t newline = text.find('\n', at);
        std::string_view line = text.substr(
            at, newline == std::string_view::npos ? std::string_view::npos : newline - at);
        at = newline == std::string_view::npos ? text.size() + 1 : newline + 1;
        // Blank and comment lines are counted too, so the number in a message matches the line in
        // the file.
        ++lineNumber;
        const std::vector<std::string_view> words = Words(line);
        if (words.empty()) continue;

        Command command;
        command.line = lineNumber;
        LineReader reader(source, lineNumber);
        if (reader.ReadWhen(words[0], command) && reader.ReadCommand(words, command)) {
            // Commands keep the order of their lines, whatever their moments are.
            script.commands_.push_back(std::move(command));
        } else {
            errors.push_back(reader.Error());
        }
    }
    if (errors.size() != errorsBefore) return std::nullopt;
    return script;
}

std::optional<InputScript> InputScript::Load(const std::string& path,
                                             std::vector<std::string>& errors) {
    const std::optional<std::string> text = ReadText(path, errors);
    if (!text) return std::nullopt;
    // The path serves as the source name, so each message about a line begins with the file it is
    // in.
    return Parse(*text, path, errors);
}

std::optional<std::string> InputScript::ReadText(const std::string& path,
                                                 std::vector<std::string>& errors) {
    // The size limit goes into the read itself, and a file beyond it comes back as TooLarge.
    const AtomicFile::ReadResult read = AtomicFile::Read(path, kMaxFileSize);
    switch (read.status) {
        case AtomicFile::ReadResult::Status::Ok:
            return read.bytes;
        case AtomicFile::ReadResult::Status::Missing:
            errors.push_back("cannot read the input script " + Quote(path) + ": no such file");
            return std::nullopt;
        case AtomicFile::ReadResult::Status::TooLarge:
            errors.push_back("the input script " + Quote(path) + " is larger than " +
                             std::to_string(kMaxFileSize) + " bytes");
            return std::nullopt;
        case AtomicFile::ReadResult::Status::Failed:
            // Leaves the switch for the general message below, the one that carries the reader's
            // own error text.
            break;
    }
    errors.push_back("cannot read the input script " + Quote(path) + " (" + read.error + ")");
    return std::nullopt;
}

}  // namespace engine
