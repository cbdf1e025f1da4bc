// What the game finds in place of its files, and what it leaves behind: a FIFO, a device or a
// folder where a file should be is reported as what it is and never waited on; JSON nested past
// any reason is refused with what could be read kept; everything written is the player's alone
// whatever the umask; and a folder that can be written but not locked is not run on.

#include <gtest/gtest.h>

#include <grp.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <regex>
#include <string>
#include <vector>

#include "engine/analytics/JsonLinesSink.h"
#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/Config.h"
#include "engine/storage/DataFolderLock.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/SavePayload.h"
#include "engine/storage/SaveStore.h"
#include "support/Forked.h"
#include "support/TempFolder.h"

namespace engine {
namespace {

using testing::Forked;
using testing::TempFolder;

std::string Nested(int depth) {
    return std::string(static_cast<std::size_t>(depth), '[') +
           std::string(static_cast<std::size_t>(depth), ']');
}

unsigned ModeOf(const std::filesystem::path& file) {
    struct stat info {};
    return ::stat(file.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// Puts back the umask a test changed.
class Umask {
public:
    explicit Umask(mode_t mask) : previous_(::umask(mask)) {}
    ~Umask() { ::umask(previous_); }

private:
    mode_t previous_;
};

// Reproducer: a FIFO hung open(); a link to a device was read as a file of zeros.
TEST(HostileFilesTest, WhatStandsInAFilesPlaceIsReportedNeverWaitedOn) {
    TempFolder folder;
    ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", folder / "device");
    std::filesystem::create_directory(folder / "folder");
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string socketPath = (folder / "socket").string();
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    socketPath.copy(address.sun_path, socketPath.size());
    ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    const struct {
        const char* name;
        const char* said;
    } cases[] = {{"fifo", "is a FIFO"},
                 {"device", "is a device"},
                 {"folder", "Is a directory"},
                 {"socket", "is a socket"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int status = Forked([&] {
            const AtomicFile::ReadResult read = AtomicFile::Read(folder / c.name, 1024);
            if (read.status != AtomicFile::ReadResult::Status::Failed) return 2;
            return read.error.find(c.said) != std::string::npos ? 0 : 3;
        });
        EXPECT_EQ(status, 0);
    }
    ::close(sock);

    // The prefs say so and play on their defaults; the fifo is left where it is.
    const int prefs = Forked([&] {
        LogCapture log;
        const Prefs read(folder / "fifo");
        for (const auto& line : log.Lines()) {
            if (line.text.find("could not be read") != std::string::npos &&
                line.text.find("is a FIFO") != std::string::npos)
                return 0;
        }
        return 1;
    });
    EXPECT_EQ(prefs, 0);
    EXPECT_TRUE(std::filesystem::is_fifo(folder / "fifo"));
}

// Reproducer: 120,000 nested arrays were taken, then writing the prefs overflowed the stack.
TEST(HostileFilesTest, JsonNestedPastAnyReasonIsRefusedWithWhatCouldBeReadKept) {
    TempFolder folder;
    const std::filesystem::path file = folder / "prefs.json";
    TempFolder::WriteBytes(file,
                           "{\"sound\": 0, \"volume\": 0.25, \"deep\": " + Nested(120000) + "}");
    LogCapture log;
    {
        Prefs prefs(file);
        EXPECT_EQ(prefs.GetInt("sound", 1), 0);
        EXPECT_FLOAT_EQ(prefs.GetFloat("volume", 1), 0.25f);
        prefs.SetInt("music", 0);
        EXPECT_TRUE(prefs.Flush());
    }
    bool said = false;
    for (const auto& line : log.Lines()) {
        said |= line.level == LogLevel::Error &&
                line.text.find("nested deeper than 16 levels") != std::string::npos &&
                line.text.find("kept aside") != std::string::npos;
    }
    EXPECT_TRUE(said);
    const Prefs again(file);
    EXPECT_EQ(again.GetInt("music", 1), 0);
    EXPECT_EQ(again.GetInt("sound", 1), 0);

    // The game's own files nest a handful deep; sixteen levels still read.
    const Prefs shallow(folder / "p.json", "{\"a\": " + Nested(15) + "}");
    EXPECT_TRUE(shallow.HasKey("a"));

    Config config;
    EXPECT_FALSE(config.LoadText("{\"culture\": \"en\", \"x\": " + Nested(120000) + "}", "s.json"));
    EXPECT_EQ(config.Error(), "Settings error in s.json: nested deeper than 16 levels");
    SavePayload::Values values;
    std::string reason;
    EXPECT_FALSE(
        SavePayload::Parse("{\"coins\": 1, \"x\": " + Nested(120000) + "}", values, reason));
    EXPECT_EQ(reason, "its contents are nested deeper than 16 levels");
}

// Reproducer: with umask 0477 the save was made write-only, and the next launch could not read
// it; the prefs were made readable by everyone.
TEST(HostileFilesTest, EverythingWrittenIsThePlayersAloneWhateverTheUmask) {
    TempFolder folder;
    const std::filesystem::path data = folder / "data";
    {
        Umask strict(0477);
        SaveStore::ForgetAll();
        SaveStore store(SaveSettings{data / "save.gfs", "Test-Pass-0042", 1000});
        ASSERT_TRUE(store.SaveInt("coins", 1));
        ASSERT_TRUE(store.SaveInt("coins", 2));
        Prefs prefs(data / "prefs.json");
        prefs.SetInt("sound", 0);
        ASSERT_TRUE(prefs.Flush());
        JsonLinesSink::InDataDir(data)->Write({std::chrono::system_clock::now(), "gameStarted"});
    }
    {
        Umask open(0);
        Prefs prefs(data / "other.json");
        prefs.SetInt("sound", 1);
        ASSERT_TRUE(prefs.Flush());
    }
    for (const char* name :
         {"save.gfs", "save.gfs.bak", "prefs.json", "other.json", "analytics.jsonl"}) {
        EXPECT_EQ(ModeOf(data / name), 0600u) << name;
    }
    SaveStore::ForgetAll();
    SaveStore reopened(SaveSettings{data / "save.gfs", "Test-Pass-0042", 1000});
    EXPECT_EQ(reopened.LoadInt("coins", 0), 2);
    SaveStore::ForgetAll();
}

// Reproducer: a folder in the temporary file's or the backup's place failed every save.
TEST(HostileFilesTest, AFolderWhereATemporaryFileOrBackupGoesIsMovedAsideAndTheSaveWritten) {
    TempFolder folder;
    const std::filesystem::path file = folder / "save.gfs";
    std::string error;
    ASSERT_TRUE(AtomicFile::Write(file, "one", file.string() + ".bak", error)) << error;
    std::filesystem::create_directories(folder / "save.gfs.tmp" / "inside");
    std::filesystem::create_directories(folder / "save.gfs.bak" / "inside");
    ASSERT_TRUE(AtomicFile::Write(file, "two", file.string() + ".bak", error)) << error;
    EXPECT_EQ(TempFolder::ReadBytes(file), "two");
    EXPECT_EQ(TempFolder::ReadBytes(folder / "save.gfs.bak"), "one");
    int keptAside = 0;
    for (const std::string& name : folder.Names()) {
        if (std::regex_match(name, std::regex(R"(save\.gfs\.(tmp|bak)\.damaged-\d{8}T\d{6}Z)"))) {
            EXPECT_TRUE(std::filesystem::exists(folder / name / "inside")) << name;
            ++keptAside;
        }
    }
    EXPECT_EQ(keptAside, 2) << ::testing::PrintToString(folder.Names());
}

// Reproducer: a folder of mode 0300 could not be opened to lock, and the game ran on it
// unlocked, beside a second copy.
TEST(HostileFilesTest, AFolderThatCanBeWrittenButNotLockedIsNotRunOn) {
    TempFolder folder;
    const std::filesystem::path data = folder / "data";
    std::filesystem::create_directory(data);
    // The superuser reads any folder: the check runs as nobody then.
    const uid_t nobody = 65534;
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(data.c_str(), nobody, nobody), 0);
        ::chmod(folder.Path().c_str(), 0755);
    }
    ASSERT_EQ(::chmod(data.c_str(), 0300), 0);
    const int outcome = Forked([&] {
        if (::geteuid() == 0 &&
            (::setgroups(0, nullptr) != 0 || ::setgid(nobody) != 0 || ::setuid(nobody) != 0)) {
            return 9;
        }
        std::string error;
        DataFolderLock lock;
        const DataFolderLock::Outcome got = lock.Acquire(data, error);
        if (got != DataFolderLock::Outcome::Refused) return 1 + static_cast<int>(got);
        return error.find("can be written but not locked") != std::string::npos ? 0 : 8;
    });
    EXPECT_EQ(outcome, 0);
    ::chmod(data.c_str(), 0700);
}

}  // namespace
}  // namespace engine
