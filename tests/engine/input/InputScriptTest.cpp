// Reading scripted input: each kind of command, comments and blank lines, and every kind of bad
// line reported with its line number, the whole script refused.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/input/InputScript.h"
#include "support/TempFolder.h"

using namespace engine;
using Command = InputScript::Command;

// Feeds text to InputScript::Parse and checks the two halves of its answer: an optional script
// whose Commands() hold the parsed fields, and a list of errors written as name:line: message. One
// bad line leaves the optional empty, so accepted and refused texts are judged by different
// halves. Later tests cover Load, which reports a file's path where Parse reports the given name,
// then the recorded-event commands, and the Word and Unword pair that carries a text through the
// format as one word. The parser runs alone here, with no engine stepping.
TEST(InputScriptTest, EachKindOfCommandIsRead) {
    std::vector<std::string> errors;
    const auto script = InputScript::Parse(
        "# a level played by hand\n"
        "t2.5 swipe Up\n"
        "\n"
        "f120 click 540 1600   # the play button\r\n"
        "\tt3  key Escape\n"
        "t4 drag 300 1500 700.5 1500\n"
        "t0 key p\n",
        "play.input", errors);
    // The last line is bad (the key is "P"); fix it and read again.
    ASSERT_FALSE(script.has_value());
    // Comment and blank lines produce no command but still count, so the bad key on the seventh
    // line is reported as 7.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "play.input:7: unknown key \"p\" (did you mean \"P\"?)");

    // The same vector goes into the second parse. Left full, it would make the failure message
    // below print the error of the first one.
    errors.clear();
    // This text packs in the loose forms the reader must accept: a blank line, a trailing comment,
    // a carriage return before the newline, a leading tab, a double space and a last line without
    // a newline.
    const auto fixed = InputScript::Parse(
        "t2.5 swipe Up\n\nf120 click 540 1600 # play\r\n\tt3  key Escape\nt4 drag 300 1500 700.5 "
        "1500",
        "play.input", errors);
    ASSERT_TRUE(fixed.has_value()) << (errors.empty() ? "" : errors[0]);
    const auto& commands = fixed->Commands();
    // Five lines give four commands, as the blank one adds none.
    ASSERT_EQ(commands.size(), 4u);

    EXPECT_EQ(commands[0].line, 1);
    EXPECT_EQ(commands[0].at, Command::At::Seconds);
    // 2.5 has an exact binary form, so plain equality needs no tolerance.
    EXPECT_EQ(commands[0].seconds, 2.5);
    EXPECT_EQ(commands[0].kind, Command::Kind::Swipe);
    EXPECT_EQ(commands[0].name, "Up");

    EXPECT_EQ(commands[1].line, 3);
    EXPECT_EQ(commands[1].at, Command::At::Frame);
    EXPECT_EQ(commands[1].frame, 120);
    EXPECT_EQ(commands[1].kind, Command::Kind::Click);
    // A click has a single point, and it is kept in from; only the drag below is also checked for
    // to.
    EXPECT_EQ(commands[1].from, Vector2(540, 1600));

    EXPECT_EQ(commands[2].kind, Command::Kind::Key);
    EXPECT_EQ(commands[2].name, "Escape");
    EXPECT_EQ(commands[2].seconds, 3);

    EXPECT_EQ(commands[3].kind, Command::Kind::Drag);
    EXPECT_EQ(commands[3].from, Vector2(300, 1500));
    EXPECT_EQ(commands[3].to, Vector2(700.5f, 1500));
}

// Each row pairs a bad line with its whole message, so rewording an error in the parser means
// changing it here too. The rows cover the moment, the command word, the count of arguments and
// their values. A drag of five numbers fails on the count, since the fifth has no partner, while
// one of six gets as far as having its third point checked against the canvas.
TEST(InputScriptTest, EachKindOfBadLineIsNamedWithItsLine) {
    struct Case {
        const char* line;
        const char* error;
    } const cases[] = {
        {"swipe Up", "a line starts with its moment, t<seconds> or f<frame>, not \"swipe\""},
        {"x2 swipe Up", "a line starts with its moment, t<seconds> or f<frame>, not \"x2\""},
        {"t swipe Up", "\"t\" is not a time: t takes seconds of real time, 0 or more"},
        {"t-1 swipe Up", "\"t-1\" is not a time: t takes seconds of real time, 0 or more"},
        {"t1s swipe Up", "\"t1s\" is not a time: t takes seconds of real time, 0 or more"},
        {"tinf swipe Up", "\"tinf\" is not a time: t takes seconds of real time, 0 or more"},
        {"f2.5 swipe Up", "\"f2.5\" is not a frame: f takes a whole frame number, 0 or more"},
        {"f-3 swipe Up", "\"f-3\" is not a frame: f takes a whole frame number, 0 or more"},
        {"t1", "a command follows the moment: swipe, click, key, drag, pad or stick"},
        {"t1 jump", "unknown command \"jump\": swipe, click, key, drag, pad or stick"},
        {"t1 Swipe Up", "unknown command \"Swipe\": swipe, click, key, drag, pad or stick"},
        {"t1 swipe up", "unknown direction \"up\": Up, Down, Left or Right, as written"},
        {"t1 swipe", "swipe takes a direction (Up, Down, Left or Right), found 0 words"},
        {"t1 swipe Up Down", "swipe takes a direction (Up, Down, Left or Right), found 2 words"},
        {"t1 click 540", "click takes a point (x y), found 1 word"},
        {"t1 click 540 abc", "\"abc\" is not a number"},
        {"t1 click 540 nan", "\"nan\" is not a number"},
        {"t1 click 1081 10",
         "point 1081 10 is outside the canvas (x 0 to 1080, y 0 to 1920 from "
         "the top-left)"},
        {"t1 click 10 -1",
         "point 10 -1 is outside the canvas (x 0 to 1080, y 0 to 1920 from the "
         "top-left)"},
        {"t1 key", "key takes a key name, found 0 words"},
        {"t1 key Esc", "unknown key \"Esc\""},
        {"t1 drag 1 2 3",
         "drag takes two points or more (x1 y1 x2 y2 ...), at most 16, found 3 words"},
        {"t1 pad", "pad takes a button name, added or removed, found 0 words"},
        {"t1 pad a", "unknown pad button \"a\""},
        {"t1 stick left", "unknown direction \"left\": Up, Down, Left or Right, as written"},
        {"t1 padaxis LeftZ 0.5", "unknown pad axis \"LeftZ\": LeftX or LeftY"},
        {"t1 padaxis LeftX 1.5", "\"1.5\" is not an axis value from -1 to 1"},
        {"t1 paddown", "paddown takes a button name, found 0 words"},
        {"t1 drag 1 2 3 4 5",
         "drag takes two points or more (x1 y1 x2 y2 ...), at most 16, found 5 words"},
        {"t1 drag 1 2 3 4 5 -6",
         "point 5 -6 is outside the canvas (x 0 to 1080, y 0 to 1920 "
         "from the top-left)"},
        {"t1 drag 1 2 3 2000",
         "point 3 2000 is outside the canvas (x 0 to 1080, y 0 to 1920 "
         "from the top-left)"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> errors;
        const std::string text = std::string("t0 swipe Up\n") + c.line + "\n";
        EXPECT_FALSE(InputScript::Parse(text, "bad.input", errors).has_value()) << c.line;
        // A wrong count ends the whole test here, leaving later rows untried, because errors[0]
        // may not exist. The expectation above only records its failure and goes on.
        ASSERT_EQ(errors.size(), 1u) << c.line;
        EXPECT_EQ(errors[0], std::string("bad.input:2: ") + c.error);
    }
}

TEST(InputScriptTest, EveryBadLineIsReportedNotJustTheFirst) {
    std::vector<std::string> errors;
    const auto script =
        InputScript::Parse("t1 jump\nt2 swipe Up\nf3 key\n\nt4 swipe Sideways\n", "s", errors);
    EXPECT_FALSE(script.has_value());
    ASSERT_EQ(errors.size(), 3u);
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // the message begins with this prefix.
    EXPECT_EQ(errors[0].rfind("s:1: ", 0), 0u);
    EXPECT_EQ(errors[1].rfind("s:3: ", 0), 0u);
    EXPECT_EQ(errors[2].rfind("s:5: ", 0), 0u);
}

// A script without commands is still a script: the optional holds a value with an empty list,
// which callers can tell apart from the empty optional of a refused text.
TEST(InputScriptTest, AnEmptyScriptIsFine) {
    std::vector<std::string> errors;
    const auto script = InputScript::Parse("# nothing yet\n\n", "empty", errors);
    ASSERT_TRUE(script.has_value());
    EXPECT_TRUE(script->Commands().empty());
    EXPECT_TRUE(errors.empty());
}

TEST(InputScriptTest, ScriptsAreLoadedFromFilesNamedInTheirErrors) {
    // A folder of this run's own: suites of other checkouts may run beside this one.
    const engine::testing::TempFolder folder;
    const std::string path = (folder / "run.input").string();
    {
        // The inner block ends the stream's life, which flushes and closes the file before Load
        // opens it.
        std::ofstream file(path);
        file << "t1 swipe Left\nt2 key Q\nt3 swipe Nowhere\n";
    }
    std::vector<std::string> errors;
    EXPECT_FALSE(InputScript::Load(path, errors).has_value());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], path +
                             ":3: unknown direction \"Nowhere\": Up, Down, Left or Right, as "
                             "written");

    errors.clear();
    const std::string missing = (folder / "missing.input").string();
    // A file that can't be read also gives one error and no script, but with no line number. Only
    // the start of the message is compared; the reason after the last colon is left open.
    EXPECT_FALSE(InputScript::Load(missing, errors).has_value());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].rfind("cannot read the input script \"" + missing + "\": ", 0), 0u);
}

// Recorded pointer events name their pointer and accept points off the canvas, such as -12.5 2100
// below, where a click outside it is refused.
TEST(InputScriptTest, RecordedEventsAreReadAsTheyReachedTheGame) {
    std::vector<std::string> errors;
    const auto script = InputScript::Parse(
        "f3 down 0 540.25 1600\n"
        "f4 move 1099511627777 -12.5 2100   # a pointer dragged off the canvas\n"
        "f5 up 7 1 2\n"
        "f6 keydown Left%20Shift\n"
        "f6 keyup %23\n"
        "f7 focus lost\n"
        "f8 focus gained\n"
        "f9 minimize\n"
        "f9 restore\n"
        "f10 quit\n",
        "run.record", errors);
    ASSERT_TRUE(script.has_value()) << (errors.empty() ? "" : errors[0]);
    const auto& c = script->Commands();
    ASSERT_EQ(c.size(), 10u);
    EXPECT_EQ(c[0].kind, Command::Kind::Down);
    EXPECT_EQ(c[0].frame, 3);
    EXPECT_EQ(c[0].pointer, 0);
    EXPECT_EQ(c[0].from, Vector2(540.25f, 1600));
    EXPECT_EQ(c[1].kind, Command::Kind::Move);
    // This id is 2 to the power 40 plus 1. It overflows 32 bits, and a float would round the 1
    // away, so it shows that ids are read as 64-bit whole numbers.
    EXPECT_EQ(c[1].pointer, 1099511627777);
    EXPECT_EQ(c[1].from, Vector2(-12.5f, 2100));
    EXPECT_EQ(c[2].kind, Command::Kind::Up);
    EXPECT_EQ(c[3].kind, Command::Kind::KeyDown);
    // %20 is the space in hexadecimal. Written plainly, the space would split the name into two
    // words and break the word count.
    EXPECT_EQ(c[3].name, "Left Shift");
    EXPECT_EQ(c[4].kind, Command::Kind::KeyUp);
    // A bare # would start a comment, so this key has to be written as %23.
    EXPECT_EQ(c[4].name, "#");
    // The one command word focus becomes two kinds, chosen by the word after it.
    EXPECT_EQ(c[5].kind, Command::Kind::FocusLost);
    EXPECT_EQ(c[6].kind, Command::Kind::FocusGained);
    EXPECT_EQ(c[7].kind, Command::Kind::Minimize);
    EXPECT_EQ(c[8].kind, Command::Kind::Restore);
    EXPECT_EQ(c[9].kind, Command::Kind::Quit);
}

// The escape rows fail for different reasons: %2 lacks its second digit, and zz is not
// hexadecimal.
TEST(InputScriptTest, BadRecordedEventsAreNamedWithTheirLine) {
    struct Case {
        const char* line;
        const char* error;
    } const cases[] = {
        {"f1 down 0 1", "down takes a pointer and a point (pointer x y), found 2 words"},
        {"f1 up x 1 2", "\"x\" is not a pointer: a whole number"},
        {"f1 move 0 nan 2", "\"nan\" is not a number"},
        {"f1 keydown", "keydown takes a key name, found 0 words"},
        {"f1 keyup %2", "\"%2\" is not a key name: %XX escapes only"},
        {"f1 keydown %zz", "\"%zz\" is not a key name: %XX escapes only"},
        {"f1 focus away", "focus is lost or gained, not \"away\""},
        {"f1 quit now", "quit takes nothing, found 1 word"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> errors;
        EXPECT_FALSE(InputScript::Parse(c.line, "bad.record", errors).has_value()) << c.line;
        ASSERT_EQ(errors.size(), 1u) << c.line;
        EXPECT_EQ(errors[0], std::string("bad.record:1: ") + c.error);
    }
}

TEST(InputScriptTest, AnyTextBecomesOneWordAndBack) {
    for (const std::string text : {"Escape", "Left Shift", "#", "100%", "a\tb\nc", "Ä", ""}) {
        const std::string word = InputScript::Word(text);
        // Blanks separate words and # starts a comment, so none of them may survive in the encoded
        // word.
        EXPECT_EQ(word.find_first_of(" \t\n#"), std::string::npos) << word;
        // Unword returns an optional. An empty one never equals a string, so a failed decoding
        // fails here as well. The text 100% shows that the escape sign itself survives the round
        // trip.
        EXPECT_EQ(InputScript::Unword(word), text) << word;
    }
    EXPECT_EQ(InputScript::Word("Left Shift"), "Left%20Shift");
    // An escape needs two digits after the percent sign; a cut-off one gives no value rather than
    // a partial text.
    EXPECT_EQ(InputScript::Unword("%4"), std::nullopt);
}
