/*
 * Reports a command-line run's notices as text lines. Each message is printed as a single line,
 * prefixed and labelled with its kind. Questions get an automatic answer, No or Cancel, and the
 * file dialogs always return false, so nothing waits for input.
 */
#include "tools/kivtool/StderrNotices.h"

namespace kiv {

std::string OneLine(const std::string& text) {
    std::string line;
    line.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\r' && c != '\n') {
            line += c;
            continue;
        }
        // A CRLF pair counts as one break, so "a\r\nb" becomes "a | b" rather than getting two
        // separators.
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        line += " | ";
    }
    return line;
}

void StderrNotices::Print(const char* kind, const std::string& text, const char* outcome) {
    out_ << prefix_ << kind << ": " << OneLine(text) << outcome << '\n';
}

bool StderrNotices::AskYesNo(const std::string& text) {
    Print("question", text, " (answered No)");
    return false;
}

Answer StderrNotices::AskYesNoCancel(const std::string& text) {
    Print("question", text, " (cancelled)");
    return Answer::Cancel;
}

bool StderrNotices::ShowOpenDialog(std::string&, const std::string&, const std::string&) { return false; }
bool StderrNotices::ShowSaveDialog(std::string&, const std::string&, const std::string&) { return false; }

}  // namespace kiv
