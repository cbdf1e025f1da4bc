/*
 * Builds the record as lines of text in one buffer and writes that buffer to one or more files.
 * Open makes the files, Begin puts the starting state first, and each frame then adds its delta,
 * clock and input lines through Stamp. These lines stay in memory until Flush hands them to Write.
 * Once the size limit is met, stopped_ stays set and later frames add nothing.
 */
#include "app/records/RunRecorder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/NumberText.h"

namespace {

using Kind = engine::Input::Kind;

// An int64_t takes at most 20 characters with its sign, so 24 are enough.
void AppendNumber(std::string& out, int64_t value) {
    char text[24];
    const auto result = engine::ToChars(text, text + sizeof text, value);
    out.append(text, result.ptr);
}

void AppendNumber(std::string& out, float value) {
    char text[24];
    const auto result = engine::ToChars(text, text + sizeof text, value);
    out.append(text, result.ptr);
}

// Verbs without operands, such as "focus lost", hold the whole text, and Input adds nothing to
// them. With no default in the switch, a compiler can warn of a kind left out.
const char* VerbOf(Kind kind) {
    switch (kind) {
        case Kind::PointerDown:
            return "down";
        case Kind::PointerMove:
            return "move";
        case Kind::PointerUp:
            return "up";
        case Kind::KeyDown:
            return "keydown";
        case Kind::KeyUp:
            return "keyup";
        case Kind::FocusLost:
            return "focus lost";
        case Kind::FocusGained:
            return "focus gained";
        case Kind::Minimized:
            return "minimize";
        case Kind::Restored:
            return "restore";
        case Kind::Quit:
            return "quit";
        case Kind::Swipe:
            return "swipe";
        case Kind::PadDown:
            return "paddown";
        case Kind::PadUp:
            return "padup";
        case Kind::PadAxis:
            return "padaxis";
        case Kind::PadAdded:
            return "pad added";
        case Kind::PadRemoved:
            return "pad removed";
    }
    return "";
}

// A record holds the save's values in the clear: it is the player's alone, whatever the umask.
// Opened without blocking, so that a FIFO in its place is refused instead of waited on; a
// device (/dev/null, /dev/full) is written to as asked.
std::FILE* OpenForWriting(const std::filesystem::path& path, std::string& error) {
    // O_TRUNC empties an existing file at once. Under O_NONBLOCK a FIFO without a reader fails
    // with ENXIO; one that has a reader opens, and the fstat below catches it.
    const int fd = ::open(path.c_str(),
                          O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600);
    auto fail = [&](const std::string& why) -> std::FILE* {
        error = "cannot write the run record " + path.string() + ": " + why;
        return nullptr;
    };
    if (fd < 0) return fail(errno == ENXIO ? "is a FIFO" : std::strerror(errno));
    struct stat info {};
    if (::fstat(fd, &info) != 0 || S_ISFIFO(info.st_mode) || S_ISSOCK(info.st_mode)) {
        // Saved first, since close may change errno.
        const int failure = errno;
        ::close(fd);
        return fail(S_ISFIFO(info.st_mode) ? "is a FIFO" : std::strerror(failure));
    }
    // The mode given to open counts only for a file it creates, so an existing one is narrowed
    // here. Devices keep their own mode.
    if (S_ISREG(info.st_mode)) ::fchmod(fd, 0600);
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // From here the FILE owns the descriptor and fclose closes it; if fdopen fails, it must still
    // be closed by hand.
    std::FILE* file = ::fdopen(fd, "wb");
    if (file == nullptr) {
        const int failure = errno;
        ::close(fd);
        return fail(std::strerror(failure));
    }
    return file;
}

}  // namespace

// Files and paths are pushed together, so one index serves both in Write. When a later file fails,
// returning null destroys the recorder, whose destructor closes those already open.
std::unique_ptr<RunRecorder> RunRecorder::Open(const std::vector<std::filesystem::path>& files,
                                               std::string& error) {
    std::unique_ptr<RunRecorder> recorder(new RunRecorder());
    for (const std::filesystem::path& path : files) {
        std::error_code ec;
        if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
        std::FILE* file = OpenForWriting(path, error);
        if (file == nullptr) return nullptr;
        recorder->files_.push_back(file);
        recorder->paths_.push_back(path);
    }
    recorder->buffer_.reserve(16 * 1024);
    return recorder;
}

// Has to run before Open gets the returned path, because opening truncates the file. The rename
// replaces an older previous record.
std::filesystem::path RunRecorder::NextLastRun(const std::filesystem::path& dataDir) {
    const std::filesystem::path last = dataDir / kLastRunFile;
    std::error_code ec;
    if (std::filesystem::exists(last, ec))
        std::filesystem::rename(last, dataDir / kPreviousRunFile, ec);
    return last;
}

RunRecorder::~RunRecorder() {
    Flush();
    // A file whose writing failed was closed then.
    for (std::FILE* file : files_) {
        if (file != nullptr) std::fclose(file);
    }
}

void RunRecorder::Begin(const RunRecord& start) {
    buffer_ += "# A run of gridfire: `gridfire --input THIS_FILE` replays it (docs/input.md).\n";
    buffer_ += "record gridfire " + start.version + "\n";
    buffer_ += "seed " + std::to_string(start.seed) + "\n";
    for (const auto& [key, value] : start.settings)
        buffer_ +=
            "set " + engine::InputScript::Word(key) + " " + RunRecord::JsonText(value) + "\n";
    buffer_ += "start " + RunRecord::StartText(start.start) + "\n";
    switch (start.saveState) {
        case RunRecord::SaveState::None:
            buffer_ += "save none\n";
            break;
        case RunRecord::SaveState::Unreadable:
            buffer_ += "save unreadable\n";
            break;
        case RunRecord::SaveState::Values:
            for (const RunRecord::SaveValue& entry : start.save) {
                buffer_ += "save " + engine::InputScript::Word(entry.key) + " " +
                           RunRecord::JsonText(entry.value) + "\n";
            }
            break;
    }
    Flush();
}

// Leaves the line open: the caller adds the rest and the newline, or passes it in `what` as End
// does. Any line, not only a delta, restarts the quiet count in BeginFrame.
void RunRecorder::Stamp(int64_t frame, const char* what) {
    lastStamped_ = frame;
    buffer_ += 'f';
    AppendNumber(buffer_, frame);
    buffer_ += ' ';
    buffer_ += what;
}

void RunRecorder::BeginFrame(int64_t frame, double delta) {
    // kFrameRoom is asked for before the frame adds anything, so a frame that fits in it is not
    // cut by the limit.
    if (!stopped_ && written_ + buffer_.size() + kFrameRoom > limit_) Stop(frame);
    if (stopped_) return;
    // Most frames of a headless run take the same time: one line says so for all of them, said
    // again now and then so that the record never goes quiet for longer than a replay allows.
    if (delta == lastDelta_ && frame - lastStamped_ < RunRecord::kMaxQuietFrames / 2) return;
    // The first frame gets here too, as lastDelta_ starts at -1. With kMaxQuietFrames at 3600, a
    // steady run whose last line was at frame 1 gets its next delta line at frame 1801.
    lastDelta_ = delta;
    Stamp(frame, "delta ");
    char text[32];
    const auto result = engine::ToChars(text, text + sizeof text, delta);
    buffer_.append(text, result.ptr);
    buffer_ += '\n';
}

void RunRecorder::Input(int64_t frame, const engine::Input::Pending& event) {
    if (stopped_) return;
    Stamp(frame, VerbOf(event.kind));
    switch (event.kind) {
        case Kind::PointerDown:
        case Kind::PointerMove:
        case Kind::PointerUp:
            buffer_ += ' ';
            AppendNumber(buffer_, event.pointer);
            buffer_ += ' ';
            AppendNumber(buffer_, event.point.x);
            buffer_ += ' ';
            AppendNumber(buffer_, event.point.y);
            break;
        case Kind::KeyDown:
        case Kind::KeyUp:
            buffer_ += ' ';
            buffer_ += engine::InputScript::Word(event.name);
            break;
        case Kind::Swipe:
        case Kind::PadDown:
        case Kind::PadUp:
            buffer_ += ' ';
            buffer_ += event.name;
            break;
        case Kind::PadAxis:
            buffer_ += ' ';
            buffer_ += event.name;
            buffer_ += ' ';
            // An axis event carries its position in point.x; point.y is not recorded.
            AppendNumber(buffer_, event.point.x);
            break;
        default:
            break;
    }
    buffer_ += '\n';
}

void RunRecorder::Clock(int64_t frame, engine::DateTime time) {
    if (stopped_) return;
    // The game may read the clock several times a frame: one line holds them all, the later
    // ones as microseconds from the one before.
    if (frame == clockFrame_ && buffer_.size() == clockLineEnd_ && !buffer_.empty()) {
        // The newline goes so that the reading can join the line. A second reading 3 microseconds
        // after the first adds " +3"; a clock set back by 5 adds " -5".
        buffer_.pop_back();
        const int64_t step = time.Microseconds() - lastReading_.Microseconds();
        buffer_ += step < 0 ? " -" : " +";
        AppendNumber(buffer_, step < 0 ? -step : step);
    } else {
        Stamp(frame, "clock ");
        RunRecord::AppendClockText(buffer_, time);
    }
    buffer_ += '\n';
    clockFrame_ = frame;
    // Any line added after this one changes the buffer's size, so a later reading in the same
    // frame starts its own line and the order of events is kept.
    clockLineEnd_ = buffer_.size();
    lastReading_ = time;
}

void RunRecorder::End(int64_t frame) {
    if (stopped_) return;
    Stamp(frame, "end\n");
    Flush();
}

void RunRecorder::Stop(int64_t frame) {
    // Whole frames only: the one that would not fit is left out with all that follows.
    Flush();
    // Set only after the Flush above, which would otherwise throw the buffered lines away. From
    // here on the closing comment has to go through Write directly.
    stopped_ = true;
    const std::string why = "The record stops before frame " + std::to_string(frame) +
                            ": it holds " + std::to_string(written_) +
                            " bytes, as much as a record may";
    Write("# " + why + " (the run went on).\n");
    for (const std::filesystem::path& path : paths_)
        engine::Log::Info(why + " (" + path.string() + "); the run goes on");
}

void RunRecorder::Flush() {
    if (buffer_.empty()) return;
    if (stopped_ || written_ + buffer_.size() > limit_) {
        // A frame larger than the room kept for it: the record ends before it.
        const int64_t frame = clockFrame_ >= 0 ? clockFrame_ : lastStamped_;
        // Emptied before Stop, which calls Flush again: with the text still there, the two would
        // call each other without end.
        buffer_.clear();
        if (!stopped_) Stop(frame);
        return;
    }
    Write(buffer_);
    buffer_.clear();
    // A clock line that has left the buffer cannot be extended, so the next reading starts a new
    // one.
    clockFrame_ = -1;
}

void RunRecorder::Write(std::string_view text) {
    // Counted once however many files there are, even after one has failed: limit_ applies to the
    // record's length.
    written_ += text.size();
    for (std::size_t i = 0; i < files_.size(); ++i) {
        // A reference, so that the null set below stays in files_ and this file is skipped from
        // then on while the others continue.
        std::FILE*& file = files_[i];
        if (file == nullptr) continue;
        if (std::fwrite(text.data(), 1, text.size(), file) != text.size() ||
            std::fflush(file) != 0) {
            // The game goes on; only the record stops, said once.
            engine::Log::Error("Cannot write the run record " + paths_[i].string() + ": " +
                               std::strerror(errno) + "; it stops here");
            std::fclose(file);
            file = nullptr;
        }
    }
}
