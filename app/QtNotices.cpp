/*
 * Shows the program's messages, yes/no questions and file dialogs with Qt widgets, each one modal
 * over the active window and titled NoticeTitle. Every message box goes through ShowBox, and both
 * file dialogs go through RunFileDialog. QtFilterOf turns the core's '|'-separated filter strings
 * into Qt name filters.
 */
#include "app/QtNotices.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QStringList>

#include "app/QtText.h"

namespace kiv {
namespace {

// Message texts may use CR LF line breaks, and this turns them into LF for the box.
QString BoxText(const std::string& text) { return ToQt(text).replace("\r\n", "\n"); }

// exec() returns the clicked standard button, which is cast back to the enum so callers can
// compare it.
QMessageBox::StandardButton ShowBox(QMessageBox::Icon icon, const std::string& text,
                                    QMessageBox::StandardButtons buttons) {
    QMessageBox box(icon, QString::fromUtf8(NoticeTitle), BoxText(text), buttons,
                    QApplication::activeWindow());
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

// fileName is both the suggested name and, on acceptance, the chosen one. It is left unchanged
// when the dialog is cancelled or returns no file.
bool RunFileDialog(QFileDialog::AcceptMode mode, std::string& fileName, const std::string& filter,
                   const std::string& title) {
    QFileDialog dialog(QApplication::activeWindow(), ToQt(title));
    dialog.setAcceptMode(mode);
    dialog.setFileMode(QFileDialog::AnyFile);  // no check that the file exists: callers do that
    // The callers ask their own questions about existing files.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    dialog.setNameFilter(QtFilterOf(filter));
    if (!fileName.empty()) dialog.selectFile(ToQt(fileName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    fileName = FromQt(dialog.selectedFiles().constFirst());
    return true;
}

}  // namespace

// Pairs of description and pattern list, separated by '|', become Qt filters joined by ";;". For
// example, "Text (*.txt)|*.txt;*.htm|All (*.*)|*.*" gives "Text (*.txt *.htm);;All (*)". A
// trailing unpaired part is ignored, and an empty filter gives an empty string.
QString QtFilterOf(const std::string& filter) {
    const QStringList parts = ToQt(filter).split('|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i].trimmed();
        const qsizetype paren = description.lastIndexOf('(');
        // A parenthesised pattern list at the end of the description is dropped because the
        // patterns are appended again below. Because the test is paren > 0, a description that
        // starts with '(' is kept whole.
        if (paren > 0 && description.endsWith(')')) description = description.left(paren).trimmed();
        QString patterns = parts[i + 1];
        patterns.replace(';', ' ');
        // "*.*" would only match names with a dot, so it becomes "*" to match every file.
        patterns.replace("*.*", "*");
        filters << description + " (" + patterns + ")";
    }
    return filters.join(";;");
}

void QtNotices::ShowWarning(const std::string& text) { ShowBox(QMessageBox::Warning, text, QMessageBox::Ok); }
void QtNotices::ShowInfo(const std::string& text) { ShowBox(QMessageBox::Information, text, QMessageBox::Ok); }
void QtNotices::ShowError(const std::string& text) { ShowBox(QMessageBox::Critical, text, QMessageBox::Ok); }

bool QtNotices::AskYesNo(const std::string& text) {
    return ShowBox(QMessageBox::Question, text, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

Answer QtNotices::AskYesNoCancel(const std::string& text) {
    // Cancel is the box's escape button, so Esc and the close button give it too.
    switch (ShowBox(QMessageBox::Question, text, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)) {
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    default: return Answer::Cancel;
    }
}

bool QtNotices::ShowOpenDialog(std::string& fileName, const std::string& filter, const std::string& dialogTitle) {
    return RunFileDialog(QFileDialog::AcceptOpen, fileName, filter, dialogTitle);
}

bool QtNotices::ShowSaveDialog(std::string& fileName, const std::string& filter, const std::string& dialogTitle) {
    return RunFileDialog(QFileDialog::AcceptSave, fileName, filter, dialogTitle);
}

}  // namespace kiv
