#include "engine/core/PrintableLines.h"

#include "engine/core/Log.h"

namespace engine {

PrintableLines::~PrintableLines() {
    if (!line_.empty()) PassLine();
    to_.flush();
}

PrintableLines::int_type PrintableLines::overflow(int_type ch) {
    if (traits_type::eq_int_type(ch, traits_type::eof())) return traits_type::not_eof(ch);
    line_ += traits_type::to_char_type(ch);
    if (line_.back() == '\n') PassLine();
    return ch;
}

std::streamsize PrintableLines::xsputn(const char* text, std::streamsize count) {
    for (std::streamsize i = 0; i < count; ++i) {
        line_ += text[i];
        if (text[i] == '\n') PassLine();
    }
    return count;
}

int PrintableLines::sync() {
    // Only whole lines have gone on; a flush mid-line waits for the rest of it.
    to_.flush();
    return to_ ? 0 : -1;
}

void PrintableLines::PassLine() {
    to_ << Log::Printable(line_);
    line_.clear();
}

}  // namespace engine
