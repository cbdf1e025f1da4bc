/*
 * Checks that SaveStore keeps integers and texts across program runs in an encrypted file, and
 * that damage, a wrong password, unusable settings and failed writes each end in a defined result.
 * A typical test writes good files through one store, changes the bytes on disk, then builds
 * another store and checks the values, the log and the files left behind. A newly built store, or
 * ForgetAll followed by For, plays the part of a new process, because a store keeps what it has
 * loaded in memory. The bytes must therefore be in place before the first load of the store under
 * test. All tests share the fixture's temporary folder and log capture, which its tear-down
 * searches for leaked passwords.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <climits>
#include <functional>
#include <iostream>
#include <regex>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/SaveCipher.h"
#include "engine/storage/SaveFile.h"
#include "engine/storage/SaveStore.h"
#include "support/TempFolder.h"

namespace engine {
namespace {

using testing::TempFolder;

constexpr const char* kPassword = "Test-Pass-0042";
// Has the same form as kPassword, 14 printable ASCII characters, so a store given this one is
// refused because it does not fit the file and not because the settings are unusable.
constexpr const char* kOtherPassword = "Other-Pass-417";
constexpr int kIterations = 1000;

// Gives each test an empty folder, a captured log and helpers that name the files a store may
// leave beside save.gfs. GoogleTest builds a new fixture object per test, so nothing on disk
// carries over from one test to the next.
class SaveStoreTest : public ::testing::Test {
protected:
    // Stores handed out by SaveStore::For outlive a test, so they are dropped on both sides of it.
    // Otherwise a later test could meet state loaded earlier, and the derivation counts would
    // depend on test order.
    void SetUp() override { SaveStore::ForgetAll(); }

    void TearDown() override {
        SaveStore::ForgetAll();
        // The captured lines are printed only when the test body has already failed, which keeps
        // passing runs quiet.
        if (HasFailure()) {
            for (const auto& line : log.Lines()) std::cerr << "log: " << line.text << "\n";
        }
        // Whatever a test did, the password must never reach the log or any file on disk.
        for (const auto& line : log.Lines()) {
            EXPECT_EQ(line.text.find(kPassword), std::string::npos) << line.text;
            EXPECT_EQ(line.text.find(kOtherPassword), std::string::npos) << line.text;
        }
        std::error_code ec;
        // The error code overload gives an empty range when the folder cannot be opened, so a test
        // that created no files passes through here without an exception.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.Path(), ec)) {
            if (!entry.is_regular_file()) continue;
            const std::string bytes = TempFolder::ReadBytes(entry.path());
            EXPECT_EQ(bytes.find(kPassword), std::string::npos) << entry.path();
        }
    }

    // The path must stay equal to File(), since the tests change File() directly and expect the
    // store to see it. Password and iteration count are the only parts a test varies.
    SaveSettings Settings(std::string password = kPassword, int iterations = kIterations) const {
        return SaveSettings{Data() / "save.gfs", std::move(password), iterations};
    }
    std::filesystem::path Data() const { return folder.Path() / "data"; }
    std::filesystem::path File() const { return Data() / "save.gfs"; }
    std::filesystem::path Backup() const { return Data() / "save.gfs.bak"; }
    std::filesystem::path Temp() const { return Data() / "save.gfs.tmp"; }

    // Lists the data folder by bare file name, sorted because directory order is unspecified; two
    // listings can then be compared with ==. A missing folder yields an empty list.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(Data(), ec)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }
    // Finds the files kept aside for one original. With the default prefix,
    // save.gfs.damaged-20260102T030405Z and the same name ending in -1 both match. A name starting
    // with save.gfs.bak.damaged- does not, because regex_match must cover the whole name, so the
    // main file and the backup are counted apart.
    std::vector<std::filesystem::path> Damaged(const std::string& prefix = "save.gfs") const {
        // The dots of the prefix are escaped first, turning save.gfs into save\.gfs; an unescaped
        // dot would match any character.
        const std::regex pattern(std::regex_replace(prefix, std::regex(R"(\.)"), R"(\.)") +
                                 R"(\.damaged-\d{8}T\d{6}Z(-\d+)?)");
        std::vector<std::filesystem::path> found;
        for (const auto& name : Names()) {
            if (std::regex_match(name, pattern)) found.push_back(Data() / name);
        }
        return found;
    }
    // Both parts must occur in the same Error line. A path in one message and the word "damaged"
    // in another do not add up to a match, and lines of other levels are ignored.
    bool ErrorMentions(const std::string& a, const std::string& b = "") const {
        for (const auto& line : log.Lines()) {
            if (line.level == LogLevel::Error && line.text.find(a) != std::string::npos &&
                line.text.find(b) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
    // Cuts the salt out of raw file bytes without parsing the header. The bytes must reach at
    // least to kSaltOffset, since substr throws beyond the end, so this is for complete files.
    static std::string Salt(const std::string& file) {
        return file.substr(SaveFile::kSaltOffset, SaveCipher::kSaltSize);
    }
    static std::string Nonce(const std::string& file) {
        return file.substr(SaveFile::kNonceOffset, SaveCipher::kNonceSize);
    }

    // save.gfs holds coins 20 and its backup coins 10: two good generations on disk.
    void WriteTwoGenerations() {
        // Three saves are needed for this state. The second leaves coins 10 and the text in the
        // file; the third moves that state to the backup and writes coins 20 with the same text.
        // Both generations thus hold the text, and the value of coins tells which one was read.
        SaveStore store(Settings());
        ASSERT_TRUE(store.SaveInt("coins", 10));
        ASSERT_TRUE(store.SaveText("free_coins_lastOp", "2026-12-23 14:30:00"));
        ASSERT_TRUE(store.SaveInt("coins", 20));
    }

    TempFolder folder;
    LogCapture log;
};

TEST_F(SaveStoreTest, ValuesSurviveANewProcess) {
    // Zero, -1 and both ends of the 32-bit range are values a default or a narrowing conversion
    // could hide. The load below uses 7 as its default, which is none of them, so a lost key shows
    // up.
    const std::vector<std::pair<std::string, int32_t>> ints = {{"coins", 50},
                                                               {"zero", 0},
                                                               {"negative", -1},
                                                               {"lowest", INT32_MIN},
                                                               {"highest", INT32_MAX}};
    // The empty text must come back as a stored value and not as the default. The others hold
    // characters that need escaping in JSON and characters of several UTF-8 bytes.
    const std::vector<std::pair<std::string, std::string>> texts = {
        {"empty", ""},
        {"free_gems_lastOp", "2026-12-23 14:30:00"},
        {"escapes", "quote \" backslash \\ newline \n tab \t"},
        {"unicode", "ünïcødé ✓ 漢字"}};
    {
        SaveStore store(Settings());
        for (const auto& [key, value] : ints) ASSERT_TRUE(store.SaveInt(key, value));
        for (const auto& [key, value] : texts) ASSERT_TRUE(store.SaveText(key, value));
        // A key changes kind when saved again.
        ASSERT_TRUE(store.SaveText("coins", "fifty"));
        // By now coins has been 50, then the text "fifty", then 51. Only the last save may count,
        // hence the special case in the loop below.
        ASSERT_TRUE(store.SaveInt("coins", 51));
    }
    SaveStore fresh(Settings());
    for (const auto& [key, value] : ints) {
        EXPECT_EQ(fresh.LoadInt(key, 7), key == "coins" ? 51 : value) << key;
    }
    for (const auto& [key, value] : texts) EXPECT_EQ(fresh.LoadText(key, "default"), value) << key;
    // Ordinary saving and loading is silent, so an unexpected line of any level fails the test.
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SaveStoreTest, MissingFileGivesDefaultsAndCreatesNothingUntilTheFirstSave) {
    // The derivation count runs on for the whole process, so tests compare it with an earlier
    // reading and never with a fixed number.
    const long derivations = SaveCipher::DerivationCount();
    SaveStore store(Settings());
    EXPECT_FALSE(store.Exists());
    EXPECT_EQ(store.LoadInt("coins", 50), 50);
    EXPECT_EQ(store.LoadText("free_coins_lastOp", "never"), "never");
    EXPECT_FALSE(store.HasKey("coins"));
    EXPECT_TRUE(store.CanWrite());
    EXPECT_FALSE(store.Exists());
    EXPECT_FALSE(std::filesystem::exists(Data()));
    // Neither the loads nor the queries above derived a key: with no file there is nothing to
    // decrypt, and the cost is put off until the first save.
    EXPECT_EQ(SaveCipher::DerivationCount(), derivations);

    ASSERT_TRUE(store.SaveInt("_level", 3));
    EXPECT_TRUE(store.Exists());
    EXPECT_TRUE(std::filesystem::exists(File()));
    // The first save has no earlier good file to keep, so no backup appears. The temporary file is
    // gone because it has become save.gfs.
    EXPECT_FALSE(std::filesystem::exists(Backup()));
    EXPECT_FALSE(std::filesystem::exists(Temp()));
    // Only the owner may read the save.
    const auto perms = std::filesystem::status(File()).permissions();
    EXPECT_EQ(perms & (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
              std::filesystem::perms::none);

    SaveStore fresh(Settings());
    EXPECT_EQ(fresh.LoadInt("_level", 0), 3);
    // Defaults handed out by earlier loads are not stored. A fresh store still finds no coins,
    // although 50 was returned for that key before the save.
    EXPECT_EQ(fresh.LoadInt("coins", 50), 50);
    EXPECT_EQ(fresh.LoadText("free_coins_lastOp", "never"), "never");
}

TEST_F(SaveStoreTest, KeyIsDerivedOncePerSaltNotPerWrite) {
    const long before = SaveCipher::DerivationCount();
    SaveStore& store = SaveStore::For(Settings());
    for (int i = 0; i < 20; ++i) {
        ASSERT_TRUE(store.SaveInt("coins", i));
        EXPECT_EQ(store.LoadInt("coins", -1), i);
    }
    // Twenty saves and twenty loads cost one derivation, because the key belongs to the salt and
    // the salt stays the same between writes.
    EXPECT_EQ(SaveCipher::DerivationCount(), before + 1);

    SaveStore::ForgetAll();
    SaveStore& again = SaveStore::For(Settings());
    // The last loop value, 19, comes from disk now. Reading it needs the second derivation, and
    // the five saves that follow reuse that key, giving before + 2 in all.
    EXPECT_EQ(again.LoadInt("coins", -1), 19);
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(again.SaveInt("gems", i));
    EXPECT_EQ(SaveCipher::DerivationCount(), before + 2);
}

// A key prepared ahead is the one the first load or save uses, derived once in all: for a new
// file (whose salt it then has) and for the file on disk; a file it does not fit (a wrong
// password) is still refused, not opened with it.
TEST_F(SaveStoreTest, APreparedKeyServesTheFirstLoadOrSave) {
    const long before = SaveCipher::DerivationCount();
    {
        SaveStore store(Settings());
        store.PrepareKey();
        ASSERT_TRUE(store.SaveInt("coins", 7));
    }
    EXPECT_EQ(SaveCipher::DerivationCount(), before + 1);
    const std::string salt = Salt(TempFolder::ReadBytes(File()));
    {
        SaveStore store(Settings());
        store.PrepareKey();
        EXPECT_EQ(store.LoadInt("coins", 0), 7);
        ASSERT_TRUE(store.SaveInt("coins", 8));
    }
    // One derivation for each of the two stores. The second store prepared its key for the salt
    // already on disk, as the unchanged salt confirms.
    EXPECT_EQ(SaveCipher::DerivationCount(), before + 2);
    EXPECT_EQ(Salt(TempFolder::ReadBytes(File())), salt);

    SaveStore wrong(Settings(kOtherPassword));
    wrong.PrepareKey();
    EXPECT_EQ(wrong.LoadInt("coins", 0), 0);
    // The failed load has marked the file as belonging to another password, so the save is
    // refused. The right password then still reads 8, which shows that 9 was never written.
    EXPECT_FALSE(wrong.SaveInt("coins", 9));
    SaveStore right(Settings());
    EXPECT_EQ(right.LoadInt("coins", 0), 8);
}

// Follows the salt, the nonce and the backup through successive writes. The salt must stay, or
// each write would need a new derivation; the nonce must change, because encrypting different
// contents under one key with a repeated nonce would break the secrecy of both.
TEST_F(SaveStoreTest, SaltIsKeptAcrossRewritesAndInTheBackup) {
    SaveStore store(Settings());
    ASSERT_TRUE(store.SaveInt("coins", 1));
    const std::string first = TempFolder::ReadBytes(File());
    ASSERT_TRUE(store.SaveInt("coins", 2));
    const std::string second = TempFolder::ReadBytes(File());
    ASSERT_TRUE(store.SaveInt("coins", 3));
    const std::string third = TempFolder::ReadBytes(File());

    EXPECT_EQ(Salt(second), Salt(first));
    EXPECT_EQ(Salt(third), Salt(first));
    EXPECT_NE(Nonce(second), Nonce(first));
    EXPECT_NE(Nonce(third), Nonce(second));
    // The backup is the previous good file, byte for byte.
    EXPECT_EQ(TempFolder::ReadBytes(Backup()), second);

    // A new process rewriting the file keeps the salt too.
    SaveStore fresh(Settings());
    ASSERT_TRUE(fresh.SaveInt("gems", 4));
    EXPECT_EQ(Salt(TempFolder::ReadBytes(File())), Salt(first));
    // The fresh store has to load the file before it adds gems, so what it moves to the backup is
    // the complete third file and not an empty state.
    EXPECT_EQ(TempFolder::ReadBytes(Backup()), third);

    // Another file gets a salt of its own.
    SaveStore other(SaveSettings{folder.Path() / "other" / "save.gfs", kPassword, kIterations});
    ASSERT_TRUE(other.SaveInt("coins", 1));
    EXPECT_NE(Salt(TempFolder::ReadBytes(folder.Path() / "other" / "save.gfs")), Salt(first));
}

TEST_F(SaveStoreTest, IterationCountComesFromTheFileOnceItExists) {
    {
        SaveStore store(Settings(kPassword, kIterations));
        ASSERT_TRUE(store.SaveInt("coins", 5));
    }
    // Asks for 3000 iterations while the file was written with 1000. Deriving with 3000 would give
    // a different key and look like a wrong password, so the count in the header has to win.
    SaveStore store(Settings(kPassword, 3 * kIterations));
    EXPECT_EQ(store.LoadInt("coins", 0), 5);
    ASSERT_TRUE(store.SaveInt("coins", 6));
    SaveFile::Header header;
    std::string reason;
    ASSERT_TRUE(SaveFile::ReadHeader(TempFolder::ReadBytes(File()), header, reason)) << reason;
    // The rewrite keeps 1000 too, matching the salt and the key the store already holds.
    EXPECT_EQ(header.iterations, kIterations);
}

// One way of damaging save.gfs.
struct Damage {
    // Becomes part of the test name, so it must be unique in the table and consist of letters and
    // digits only, as GoogleTest requires.
    const char* name;
    // Changes a complete good file in place. The entries index up to and past the header, so they
    // rely on being given a whole file.
    std::function<void(std::string&)> apply;
};

// XOR with a value other than zero changes the byte whatever it was: 0x00 becomes 0x5a and 0x5a
// becomes 0x00. The offset must lie inside the string, as it is not checked.
void Flip(std::string& bytes, size_t offset) {
    bytes[offset] = static_cast<char>(bytes[offset] ^ 0x5a);
}

const std::vector<Damage>& Damages() {
    // A static inside the function is built on first use, so the table is ready when the suite
    // below asks for its size, whatever the order of static initialisation.
    static const std::vector<Damage> damages = {
        {"FlippedMagic",
         [](std::string& b) {
             Flip(b, 0);
         }},
        {"FlippedVersion",
         [](std::string& b) {
             Flip(b, SaveFile::kVersionOffset);
         }},
        {"FlippedIterations",
         [](std::string& b) {
             Flip(b, SaveFile::kIterationsOffset + 1);
         }},
        {"FlippedSalt",
         [](std::string& b) {
             // Another salt leads to another key, just as a wrong password does. The test
             // nevertheless demands "damaged" and no mention of a password.
             Flip(b, SaveFile::kSaltOffset + 3);
         }},
        {"FlippedKeyCheck",
         [](std::string& b) {
             Flip(b, SaveFile::kKeyCheckOffset + 5);
         }},
        {"FlippedNonce",
         [](std::string& b) {
             Flip(b, SaveFile::kNonceOffset);
         }},
        {"FlippedPayloadSize",
         [](std::string& b) {
             Flip(b, SaveFile::kSizeOffset);
         }},
        {"FlippedDigest",
         [](std::string& b) {
             Flip(b, SaveFile::kDigestOffset + 15);
         }},
        {"FlippedPayload",
         [](std::string& b) {
             Flip(b, SaveFile::kHeaderSize + 2);
         }},
        {"FlippedTag",
         [](std::string& b) {
             Flip(b, b.size() - 1);
         }},
        {"TruncatedToNothing",
         [](std::string& b) {
             b.clear();
         }},
        {"TruncatedInHeader",
         [](std::string& b) {
             b.resize(SaveFile::kHeaderSize / 2);
         }},
        {"TruncatedAfterHeader",
         [](std::string& b) {
             // Leaves a complete header with nothing behind it, so only the missing payload can
             // give the damage away.
             b.resize(SaveFile::kHeaderSize);
         }},
        {"TruncatedByOneByte",
         [](std::string& b) {
             b.pop_back();
         }},
        {"ExtraByteAtEnd",
         [](std::string& b) {
             b.push_back('x');
         }},
        {"NotASaveFile",
         [](std::string& b) {
             // Readable JSON with a tempting value: it must be rejected as a whole, and 999999
             // must never come back as coins.
             b = "{\"coins\": 999999}";
         }},
    };
    return damages;
}

// The tuple is an index into Damages() and whether the backup is present. Combine runs each damage
// both ways.
class SaveStoreDamageTest : public SaveStoreTest,
                            public ::testing::WithParamInterface<std::tuple<size_t, bool>> {};

TEST_P(SaveStoreDamageTest, IsKeptAsideAndTheBackupOrTheDefaultsAreUsed) {
    const auto [index, withBackup] = GetParam();
    WriteTwoGenerations();
    if (!withBackup) std::filesystem::remove(Backup());
    const std::string backupBytes = withBackup ? TempFolder::ReadBytes(Backup()) : "";
    std::string bytes = TempFolder::ReadBytes(File());
    Damages()[index].apply(bytes);
    TempFolder::WriteBytes(File(), bytes);

    SaveStore store(Settings());
    // With the backup the older generation answers, so coins is 10 and not 20. Without it the
    // caller's default is all that is left.
    EXPECT_EQ(store.LoadInt("coins", 50), withBackup ? 10 : 50);
    EXPECT_EQ(store.LoadText("free_coins_lastOp", "none"),
              withBackup ? "2026-12-23 14:30:00" : "none");
    EXPECT_TRUE(ErrorMentions(File().string(), "damaged"));
    // Calling damage a password problem would matter beyond the wording, because a store that
    // believes in a wrong password refuses to write.
    EXPECT_FALSE(ErrorMentions("password"));

    // The damaged file is kept aside exactly as it was; the backup is untouched.
    const auto damaged = Damaged();
    ASSERT_EQ(damaged.size(), 1u);
    EXPECT_EQ(TempFolder::ReadBytes(damaged[0]), bytes);
    // Loading alone has moved the file away under its new name. Nothing is written in its place
    // until the next save.
    EXPECT_FALSE(std::filesystem::exists(File()));
    EXPECT_EQ(std::filesystem::exists(Backup()), withBackup);
    // A damaged file alone still means the game has been played here before.
    EXPECT_TRUE(store.Exists());
    EXPECT_TRUE(store.CanWrite());

    ASSERT_TRUE(store.SaveInt("coins", 30));
    EXPECT_EQ(TempFolder::ReadBytes(damaged[0]), bytes);
    if (withBackup) {
        // The backup is still the last good state until a good file has replaced the damaged one.
        EXPECT_EQ(TempFolder::ReadBytes(Backup()), backupBytes);
        // The new file goes on with the backup's salt, so the key derived for reading the backup
        // serves for writing as well.
        EXPECT_EQ(Salt(TempFolder::ReadBytes(File())), Salt(backupBytes));
    }
    SaveStore fresh(Settings());
    EXPECT_EQ(fresh.LoadInt("coins", 50), 30);
    // Saving coins wrote the whole recovered state, so the text that came from the backup is in
    // the new file too.
    EXPECT_EQ(fresh.LoadText("free_coins_lastOp", "none"),
              withBackup ? "2026-12-23 14:30:00" : "none");
}

INSTANTIATE_TEST_SUITE_P(Damages, SaveStoreDamageTest,
                         ::testing::Combine(::testing::Range<size_t>(0, Damages().size()),
                                            ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<size_t, bool>>& test) {
                             // Builds names such as FlippedMagicWithBackup, so a failing case says
                             // what was done to the file without looking up an index.
                             return std::string(Damages()[std::get<0>(test.param)].name) +
                                    (std::get<1>(test.param) ? "WithBackup" : "WithoutBackup");
                         });

// Goes through the header byte by byte where the table above samples single fields, so a header
// field without protection would be found. No backup is kept, which makes the default 50 the
// expected answer each time.
TEST_F(SaveStoreTest, AnyFlippedHeaderByteIsDamageNeverAWrongPassword) {
    WriteTwoGenerations();
    std::filesystem::remove(Backup());
    const std::string good = TempFolder::ReadBytes(File());
    for (size_t offset = 0; offset < SaveFile::kHeaderSize; ++offset) {
        SCOPED_TRACE("offset " + std::to_string(offset));
        // Clears what the previous round kept aside, so that the count of one below speaks for
        // this round alone.
        for (const auto& path : Damaged()) std::filesystem::remove(path);
        std::string bytes = good;
        Flip(bytes, offset);
        TempFolder::WriteBytes(File(), bytes);
        log.Clear();
        SaveStore store(Settings());
        EXPECT_EQ(store.LoadInt("coins", 50), 50);
        EXPECT_TRUE(store.CanWrite());
        EXPECT_TRUE(ErrorMentions(File().string(), "damaged"));
        EXPECT_EQ(Damaged().size(), 1u);
    }
}

TEST_F(SaveStoreTest, AuthenticContentsThatAreNotValuesAreDamage) {
    // These decrypt correctly but break the rules for values: the root must be an object and
    // numbers must be 32-bit integers. 4294967296 is 2 to the power of 32, above the maximum of
    // 2147483647, and cutting it to 32 bits would quietly turn it into 0.
    const std::vector<std::string> payloads = {
        "[1, 2]", "{\"coins\": 1.5}", "{\"coins\": 4294967296}", "{\"coins\": null}", "not json"};
    for (const auto& payload : payloads) {
        SCOPED_TRACE(payload);
        for (const auto& path : Damaged()) std::filesystem::remove(path);
        std::string salt;
        ASSERT_TRUE(SaveCipher::RandomBytes(SaveCipher::kSaltSize, salt));
        SaveCipher::Key key{};
        // The file is built by hand with the real key, because the store itself would not write
        // such contents. Password, header and encryption are all in order, so only the check of
        // the decrypted contents can object.
        ASSERT_TRUE(SaveCipher::DeriveKey(kPassword, salt, kIterations, key));
        std::string bytes;
        ASSERT_TRUE(SaveFile::Compose(kIterations, salt, key, payload, bytes));
        std::filesystem::create_directories(Data());
        TempFolder::WriteBytes(File(), bytes);

        SaveStore store(Settings());
        EXPECT_EQ(store.LoadInt("coins", 50), 50);
        EXPECT_TRUE(ErrorMentions(File().string(), "damaged"));
        EXPECT_EQ(Damaged().size(), 1u);
    }
}

TEST_F(SaveStoreTest, DamagedFileAndDamagedBackupAreBothKeptAside) {
    WriteTwoGenerations();
    const std::string main = TempFolder::ReadBytes(File());
    const std::string backup = TempFolder::ReadBytes(Backup());
    TempFolder::WriteBytes(File(), main.substr(0, main.size() / 2));
    std::string flipped = backup;
    Flip(flipped, SaveFile::kHeaderSize);
    TempFolder::WriteBytes(Backup(), flipped);

    SaveStore store(Settings());
    EXPECT_EQ(store.LoadInt("coins", 50), 50);
    // The path of save.gfs is also the start of the backup's path. Joining it directly to " is
    // damaged" makes sure that the message is about the main file.
    EXPECT_TRUE(ErrorMentions(File().string() + " is damaged"));
    EXPECT_TRUE(ErrorMentions(Backup().string() + " is damaged"));
    ASSERT_EQ(Damaged("save.gfs").size(), 1u);
    ASSERT_EQ(Damaged("save.gfs.bak").size(), 1u);
    EXPECT_EQ(TempFolder::ReadBytes(Damaged("save.gfs.bak")[0]), flipped);
    EXPECT_TRUE(store.Exists());

    ASSERT_TRUE(store.SaveInt("coins", 1));
    // The second save has a good file before it again and so deals with the backup as usual.
    // Neither save may remove or add a file kept aside.
    ASSERT_TRUE(store.SaveInt("coins", 2));
    EXPECT_EQ(Damaged("save.gfs").size(), 1u);
    EXPECT_EQ(Damaged("save.gfs.bak").size(), 1u);
}

TEST_F(SaveStoreTest, ASecondDamageNeverReplacesTheFirstKeptAside) {
    WriteTwoGenerations();
    std::filesystem::remove(Backup());
    std::vector<std::string> damagedBytes;
    // The rounds usually fall within the same second, so a timestamp alone could give equal names
    // and overwrite earlier evidence; the pattern in Damaged() allows a trailing number. No backup
    // exists in any round, as each save follows a damaged file.
    for (int round = 0; round < 3; ++round) {
        std::string bytes = TempFolder::ReadBytes(File());
        Flip(bytes, SaveFile::kHeaderSize + 1);
        TempFolder::WriteBytes(File(), bytes);
        damagedBytes.push_back(bytes);
        SaveStore store(Settings());
        EXPECT_EQ(store.LoadInt("coins", 50), 50);
        ASSERT_TRUE(store.SaveInt("coins", round));
    }
    const auto damaged = Damaged();
    ASSERT_EQ(damaged.size(), 3u);
    std::vector<std::string> kept;
    for (const auto& path : damaged) kept.push_back(TempFolder::ReadBytes(path));
    for (const auto& bytes : damagedBytes) {
        // Looks for each content anywhere in the list, since sorted names need not follow the
        // order in which the files were kept aside.
        EXPECT_NE(std::find(kept.begin(), kept.end(), bytes), kept.end());
    }
}

TEST_F(SaveStoreTest, LeftoverTemporaryFileIsNeverReadAndIsReplacedByTheNextWrite) {
    WriteTwoGenerations();
    // A complete, valid file of other values, as a crash just before the rename leaves it.
    std::string valid;
    {
        // Uses the same password and iteration count, so the leftover could be opened if the store
        // tried. Its 999 would then give the mistake away.
        SaveStore other(SaveSettings{folder.Path() / "other" / "save.gfs", kPassword, kIterations});
        ASSERT_TRUE(other.SaveInt("coins", 999));
        valid = TempFolder::ReadBytes(folder.Path() / "other" / "save.gfs");
    }
    for (const std::string& leftover : {std::string("half a wri"), valid}) {
        SaveStore::ForgetAll();
        TempFolder::WriteBytes(Temp(), leftover);
        log.Clear();
        SaveStore store(Settings());
        EXPECT_EQ(store.LoadInt("coins", 50), 20);
        EXPECT_TRUE(log.Lines().empty());
        // Loading neither reads nor tidies up the leftover; only the next successful write
        // replaces it.
        EXPECT_EQ(TempFolder::ReadBytes(Temp()), leftover);
        ASSERT_TRUE(store.SaveInt("coins", 20));
        EXPECT_FALSE(std::filesystem::exists(Temp()));
        SaveStore fresh(Settings());
        EXPECT_EQ(fresh.LoadInt("coins", 50), 20);
    }

    // With the file itself damaged, the backup is used, never the temporary file.
    SaveStore::ForgetAll();
    TempFolder::WriteBytes(Temp(), valid);
    const std::string main = TempFolder::ReadBytes(File());
    TempFolder::WriteBytes(File(), main.substr(0, main.size() - 3));
    SaveStore store(Settings());
    // The backup no longer holds 10. The saves in the loop above wrote coins 20 again and moved
    // earlier files with 20 to the backup, so 20 is right here and 999 would mean that the
    // temporary file was used.
    EXPECT_EQ(store.LoadInt("coins", 50), 20);
    EXPECT_TRUE(ErrorMentions(File().string(), "damaged"));
}

TEST_F(SaveStoreTest, LeftoverTemporaryFileAloneIsNotASave) {
    std::filesystem::create_directories(Data());
    TempFolder::WriteBytes(Temp(), "interrupted");
    SaveStore store(Settings());
    EXPECT_FALSE(store.Exists());
    EXPECT_EQ(store.LoadInt("coins", 50), 50);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SaveStoreTest, BackupAloneIsUsedAndCountsAsASave) {
    WriteTwoGenerations();
    std::filesystem::remove(File());
    SaveStore store(Settings());
    EXPECT_TRUE(store.Exists());
    // The value of the older generation. The save that follows works from the loaded backup and
    // creates save.gfs again.
    EXPECT_EQ(store.LoadInt("coins", 50), 10);
    ASSERT_TRUE(store.SaveInt("coins", 11));
    SaveStore fresh(Settings());
    EXPECT_EQ(fresh.LoadInt("coins", 50), 11);
}

TEST_F(SaveStoreTest, WrongPasswordLeavesEverythingUntouchedAndRefusesWrites) {
    WriteTwoGenerations();
    // Names as well as bytes are compared later, so a file renamed, added or kept aside because of
    // the wrong password would be noticed.
    const auto namesBefore = Names();
    const std::string main = TempFolder::ReadBytes(File());
    const std::string backup = TempFolder::ReadBytes(Backup());

    SaveStore& store = SaveStore::For(Settings(kOtherPassword));
    EXPECT_EQ(store.LoadInt("coins", 50), 50);
    EXPECT_EQ(store.LoadText("free_coins_lastOp", "none"), "none");
    EXPECT_TRUE(ErrorMentions(File().string(), "password"));
    EXPECT_FALSE(ErrorMentions("damaged"));
    EXPECT_TRUE(store.Exists());
    EXPECT_FALSE(store.CanWrite());

    // Drops the errors of the load, so the refusals checked below can only come from the two
    // saves.
    log.Clear();
    EXPECT_FALSE(store.SaveInt("coins", 1));
    EXPECT_FALSE(store.SaveText("free_coins_lastOp", "later"));
    EXPECT_TRUE(ErrorMentions("Save of \"coins\" to " + File().string() + " refused"));
    EXPECT_TRUE(ErrorMentions("Save of \"free_coins_lastOp\" to " + File().string() + " refused"));

    EXPECT_EQ(Names(), namesBefore);
    EXPECT_EQ(TempFolder::ReadBytes(File()), main);
    EXPECT_EQ(TempFolder::ReadBytes(Backup()), backup);

    // The right password still opens everything.
    SaveStore::ForgetAll();
    SaveStore& right = SaveStore::For(Settings());
    EXPECT_EQ(right.LoadInt("coins", 50), 20);
    EXPECT_TRUE(right.CanWrite());
}

TEST_F(SaveStoreTest, UnusableSettingsSaveNothing) {
    // Each password case breaks one rule. The first two have 13 and 15 characters instead of 14;
    // the non-ASCII one has 14 bytes, so its length cannot be what rejects it, and the same goes
    // for the tab. The last case pairs a good password with zero iterations.
    const std::vector<std::pair<std::string, SaveSettings>> cases = {
        {"short password", Settings("Test-Pass-004")},
        {"long password", Settings("Test-Pass-00421")},
        {"non-ASCII password", Settings("Test-Pass-00\xc3\xa9")},
        {"control character", Settings("Test-Pass-004\t")},
        {"no password", Settings("")},
        {"no iterations", Settings(kPassword, 0)},
    };
    for (const auto& [name, settings] : cases) {
        SCOPED_TRACE(name);
        log.Clear();
        SaveStore store(settings);
        EXPECT_EQ(store.LoadInt("coins", 50), 50);
        EXPECT_FALSE(store.CanWrite());
        EXPECT_FALSE(store.SaveInt("coins", 1));
        EXPECT_TRUE(ErrorMentions(File().string(), "cannot be used"));
        EXPECT_TRUE(ErrorMentions("Save of \"coins\" to " + File().string() + " refused"));
        for (const auto& line : log.Lines()) {
            // An empty string is found in every line, so searching for it would fail the test
            // without any leak.
            if (!settings.password.empty()) {
                EXPECT_EQ(line.text.find(settings.password), std::string::npos);
            }
        }
        // Refusal comes before anything touches the disk; not even the folder is made.
        EXPECT_FALSE(std::filesystem::exists(Data()));
    }
}

TEST_F(SaveStoreTest, ForSharesOneStorePerFile) {
    SaveStore& a = SaveStore::For(Settings());
    SaveStore& b = SaveStore::For(Settings());
    EXPECT_EQ(&a, &b);
    SaveStore& other =
        SaveStore::For(SaveSettings{folder.Path() / "x.gfs", kPassword, kIterations});
    EXPECT_NE(&a, &other);

    ASSERT_TRUE(a.SaveInt("coins", 3));
    // Both references lead to one object, so the value is visible at once without reading the
    // file.
    EXPECT_EQ(b.LoadInt("coins", 0), 3);
    {
        // A store built directly is not shared. It writes 4 to the same file while the shared
        // store still holds 3 in memory.
        SaveStore elsewhere(Settings());
        ASSERT_TRUE(elsewhere.SaveInt("coins", 4));
    }
    // Still the loaded state of this process, until a new process (ForgetAll) reads again.
    EXPECT_EQ(SaveStore::For(Settings()).LoadInt("coins", 0), 3);
    SaveStore::ForgetAll();
    EXPECT_EQ(SaveStore::For(Settings()).LoadInt("coins", 0), 4);
}

TEST_F(SaveStoreTest, FailedWriteIsLoggedAndKeepsTheValueForTheSession) {
    std::filesystem::create_directories(folder.Path());
    // A plain file with the folder's name makes creating the folder fail, which is an obstacle
    // that does not depend on the rights of the user running the test.
    TempFolder::WriteBytes(Data(), "a file where the data folder should be");
    SaveStore store(Settings());
    EXPECT_FALSE(store.SaveInt("coins", 70));
    EXPECT_TRUE(ErrorMentions(File().string(), "could not be written"));
    EXPECT_EQ(store.LoadInt("coins", 50), 70);

    std::filesystem::remove(Data());
    EXPECT_TRUE(store.SaveInt("gems", 1));
    SaveStore fresh(Settings());
    // Only gems was saved after the obstacle had gone, yet coins is on disk as well: a save writes
    // the full state in memory, including values whose own write failed.
    EXPECT_EQ(fresh.LoadInt("coins", 50), 70);
}

// Reproducer: a 1 GB save.gfs cost 5 s and 1 GB of memory, a 3 GB one ended every launch in
// std::bad_alloc before the backup was tried.
TEST_F(SaveStoreTest, AFileTooLargeForASaveIsDamageAndTheBackupIsUsed) {
    WriteTwoGenerations();
    // 3 times 2 to the power of 30, or 3221225472 bytes. The unsigned 64-bit literal matters, as
    // the result does not fit a 32-bit int.
    const uintmax_t huge = 3ull << 30;
    std::filesystem::resize_file(File(), huge);  // sparse: costs no disk
    SaveStore store(Settings());
    EXPECT_EQ(store.LoadInt("coins", 50), 10);
    EXPECT_TRUE(ErrorMentions(File().string(), "larger than a save file can be"));
    const auto damaged = Damaged();
    ASSERT_EQ(damaged.size(), 1u);
    // The file is kept aside at its full length, so it was moved and not shortened or copied in
    // part.
    EXPECT_EQ(std::filesystem::file_size(damaged[0]), huge);
    EXPECT_TRUE(store.SaveInt("coins", 11));
    EXPECT_EQ(SaveStore(Settings()).LoadInt("coins", 0), 11);
    // Not for the password check of the tear-down to read through.
    std::filesystem::remove(damaged[0]);
}

// Reproducer: folders made for the data folder followed the umask (0777 under umask 000).
TEST_F(SaveStoreTest, EveryFolderMadeForTheDataIsTheOwnersAlone) {
    // With an empty mask the system takes no permission bits away, so what the folders end up with
    // is what the store asked for.
    const mode_t previous = ::umask(0);
    const std::filesystem::path deep = folder.Path() / "a" / "b" / "data";
    SaveStore store(SaveSettings{deep / "save.gfs", kPassword, kIterations});
    // The result is stored and checked only after the mask is restored. The mask applies to the
    // whole process, and a failing ASSERT here would return early and leave it open for later
    // tests.
    const bool saved = store.SaveInt("coins", 1);
    ::umask(previous);
    ASSERT_TRUE(saved);
    // The two parents are checked along with the data folder, since all three had to be created
    // for this one save.
    for (const auto& made : {folder.Path() / "a", folder.Path() / "a" / "b", deep}) {
        EXPECT_EQ(std::filesystem::status(made).permissions(), std::filesystem::perms::owner_all)
            << made;
    }
}

TEST_F(SaveStoreTest, MismatchedKindsAndBadTextGiveDefaultsWithAnError) {
    SaveStore store(Settings());
    ASSERT_TRUE(store.SaveText("name", "text"));
    ASSERT_TRUE(store.SaveInt("coins", 5));
    // A value of the other kind is not converted: the caller gets the default and the log names
    // the key. The stored value stays as it was.
    EXPECT_EQ(store.LoadInt("name", 7), 7);
    EXPECT_TRUE(ErrorMentions("\"name\"", "not an integer"));
    EXPECT_EQ(store.LoadText("coins", "none"), "none");
    EXPECT_TRUE(ErrorMentions("\"coins\"", "not a text"));

    // The bytes 0xff and 0xfe never occur in UTF-8. The text is refused before it enters the
    // state, so it cannot spoil the next save of coins, and a fresh store does not know the key.
    EXPECT_FALSE(store.SaveText("bad", "\xff\xfe"));
    EXPECT_TRUE(ErrorMentions("\"bad\" refused", "UTF-8"));
    EXPECT_TRUE(store.SaveInt("coins", 6));
    SaveStore fresh(Settings());
    EXPECT_EQ(fresh.LoadInt("coins", 0), 6);
    EXPECT_FALSE(fresh.HasKey("bad"));
}

TEST_F(SaveStoreTest, SavedTextsAreNotReadableInTheFile) {
    SaveStore store(Settings());
    ASSERT_TRUE(store.SaveText("secret", "plainly-visible-marker"));
    // Puts the password itself into the file as a value. The tear-down, which searches all files
    // for it, does the checking.
    ASSERT_TRUE(store.SaveText("echo", kPassword));
    // A third save is needed so that the backup, which is the file after the second save, holds
    // both texts too. Key names are searched for as well as values.
    ASSERT_TRUE(store.SaveInt("coins", 1));
    for (const auto& file : {File(), Backup()}) {
        const std::string bytes = TempFolder::ReadBytes(file);
        EXPECT_EQ(bytes.find("plainly-visible-marker"), std::string::npos);
        EXPECT_EQ(bytes.find("secret"), std::string::npos);
    }
}

}  // namespace
}  // namespace engine
