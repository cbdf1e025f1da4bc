#pragma once
// A stream that passes whole lines on made printable (Log::Printable): for tools that print
// complaints and reports quoting level, settings or record files onto the terminal. A line is held
// until its line break, so a character split across writes is never escaped by halves; what is
// left without one goes on when the stream is destroyed.

#include <ostream>
#include <streambuf>
#include <string>

namespace engine {

class PrintableLines : public std::streambuf {
public:
    explicit PrintableLines(std::ostream& to) : to_(to) {}
    PrintableLines(const PrintableLines&) = delete;
    PrintableLines& operator=(const PrintableLines&) = delete;
    ~PrintableLines() override;

protected:
    int_type overflow(int_type ch) override;
    std::streamsize xsputn(const char* text, std::streamsize count) override;
    int sync() override;

private:
    void PassLine();

    std::ostream& to_;
    std::string line_;
};

// An ostream over PrintableLines, for a caller that hands out std::ostream&.
class PrintableStream : public std::ostream {
public:
    explicit PrintableStream(std::ostream& to) : std::ostream(nullptr), lines_(to) {
        rdbuf(&lines_);
    }

private:
    PrintableLines lines_;
};

}  // namespace engine
