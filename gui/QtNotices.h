#pragma once

#include "base/Notices.h"

#include <QMessageBox>
#include <QString>
#include <memory>

#include "gui/MessageIcons.h"

namespace kiv {

// Modal message boxes titled "Lumora Portal Generator" and the platform's file dialogs, over
// the active window. The only place in the program that creates either.
class QtNotices : public Notices {
public:
    void ShowWarning(const std::string& text) override;
    void ShowInfo(const std::string& text) override;
    void ShowError(const std::string& text) override;
    bool AskYesNo(const std::string& text) override;
    Answer AskYesNoCancel(const std::string& text) override;
    bool ShowOpenDialog(std::string& fileName, const std::string& filter, const std::string& dialogTitle) override;
    bool ShowSaveDialog(std::string& fileName, const std::string& filter, const std::string& dialogTitle) override;
    bool ShowFolderDialog(std::string& folder, const std::string& dialogTitle) override;

private:
    QMessageBox::StandardButton ShowBox(QMessageBox::Icon icon, const std::string& text,
                                        QMessageBox::StandardButtons buttons);
    std::unique_ptr<MessageIcons> icons_;  // made with the first box, when the application exists
};

// "KIV files (*.kiv)|*.kiv|All Files (*.*)|*.*" as Qt writes filters: "KIV files (*.kiv);;All Files (*)".
QString QtFilterOf(const std::string& filter);

}  // namespace kiv
