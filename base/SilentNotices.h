#pragma once

#include <string>

#include "base/Notices.h"

namespace kiv {

// Nobody answers: questions get No (or Cancel), file dialogs are cancelled, messages are dropped.
// For work whose outcome the caller reads from the result, such as a page built for a preview.
class SilentNotices : public Notices {
public:
    void ShowWarning(const std::string&) override {}
    void ShowInfo(const std::string&) override {}
    void ShowError(const std::string&) override {}
    bool AskYesNo(const std::string&) override { return false; }
    Answer AskYesNoCancel(const std::string&) override { return Answer::Cancel; }
    bool ShowOpenDialog(std::string&, const std::string&, const std::string&) override { return false; }
    bool ShowSaveDialog(std::string&, const std::string&, const std::string&) override { return false; }
    bool ShowFolderDialog(std::string&, const std::string&) override { return false; }
};

}  // namespace kiv
