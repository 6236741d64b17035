#pragma once

#include <QDialog>
#include <functional>
#include <string>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace kiv {

class Notices;
class Platform;

inline constexpr const char* LibraryFilter = "ZEL files (*.zel)|*.zel|All Files (*.*)|*.*";

// The shape Import and Export share: a file box with its Browse button, a note, and the
// command, Cancel and Help buttons. A file name without a folder ("Links.zel", as the box
// starts) names a file in the data folder, for the command and for Browse alike.
class LibraryFileDialog : public QDialog {
    Q_OBJECT
public:
    QLabel* Label1;
    QPlainTextEdit* Text1;  // the file's path
    QPushButton* cmdBrowse;
    QLabel* Label2;
    QPushButton* cmdCancel;
    QPushButton* cmdHelp;

protected:
    struct Design {
        const char* caption;
        const char* fileLabel;
        const char* note;
        const char* command;  // the caption of the button that does the work
        int helpContextId;
        bool browseToSave;
        const char* filter;  // of the Browse dialog
    };
    // `run` does the command's work when its button is pressed.
    LibraryFileDialog(const Design& design, std::string dataFolder, Notices& notices, Platform& platform,
                      QWidget* parent, std::function<void()> run);

    // The command button, for the subclass to name.
    QPushButton* Command() const { return command_; }
    // The file the box names, with its whole path.
    std::string FileName() const;

private:
    void cmdBrowse_Click();

    Design design_;
    std::string dataFolder_;
    Notices& notices_;
    QPushButton* command_;
};

}  // namespace kiv
