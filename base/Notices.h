#pragma once

#include <string>

namespace kiv {

// The answer to a question that can be put off.
enum class Answer { Yes, No, Cancel };

// Every message box and file dialog of the program goes through this interface. The editor
// shows modal boxes titled "Lumora Portal Generator"; kivtool prints to stderr; tests record.
// A CR LF pair in a text starts a new line.
class Notices {
public:
    virtual ~Notices() = default;

    virtual void ShowWarning(const std::string& text) = 0;
    virtual void ShowInfo(const std::string& text) = 0;
    virtual void ShowError(const std::string& text) = 0;
    virtual bool AskYesNo(const std::string& text) = 0;
    // Yes, No, or Cancel, which the user also gives with Esc or the box's close button: a
    // question before something would be thrown away, where only Yes or No may go on.
    virtual Answer AskYesNoCancel(const std::string& text) = 0;

    // A filter is a list of "description|patterns" pairs joined by "|" ("KIV files (*.kiv)|*.kiv").
    // On confirmation fileName becomes the chosen full path and the result is true; on cancel
    // fileName keeps its value.
    virtual bool ShowOpenDialog(std::string& fileName, const std::string& filter, const std::string& dialogTitle) = 0;
    virtual bool ShowSaveDialog(std::string& fileName, const std::string& filter, const std::string& dialogTitle) = 0;
    // A folder to choose: on confirmation folder becomes its full path.
    virtual bool ShowFolderDialog(std::string& folder, const std::string& dialogTitle) = 0;
};

inline constexpr const char* NoticeTitle = "Lumora Portal Generator";

}  // namespace kiv
