#pragma once

#include <ostream>
#include <string>
#include <utility>

#include "base/Notices.h"

namespace kiv {

// Notices for the command line: one line each on the error stream, the program's name, then
// "warning: ", "error: " or "info: " before the message, its line breaks shown as " | ". Nobody
// is there to answer, so a question is answered No, one that can be put off is cancelled, and a
// file dialog is cancelled.
class StderrNotices : public Notices {
public:
    StderrNotices(std::ostream& out, std::string program) : out_(out), prefix_(std::move(program) + ": ") {}

    void ShowWarning(const std::string& text) override { Print("warning", text); }
    void ShowInfo(const std::string& text) override { Print("info", text); }
    void ShowError(const std::string& text) override { Print("error", text); }
    bool AskYesNo(const std::string& text) override;
    Answer AskYesNoCancel(const std::string& text) override;
    bool ShowOpenDialog(std::string& fileName, const std::string& filter, const std::string& dialogTitle) override;
    bool ShowSaveDialog(std::string& fileName, const std::string& filter, const std::string& dialogTitle) override;
    bool ShowFolderDialog(std::string&, const std::string&) override { return false; }

private:
    // Every line goes out through here, so none can miss the program's name.
    void Print(const char* kind, const std::string& text, const char* outcome = "");

    std::ostream& out_;
    std::string prefix_;
};

// The text on one line: every CR LF pair, and any CR or LF left alone, becomes " | ".
std::string OneLine(const std::string& text);

}  // namespace kiv
