/*
 * Implements the program's notices with Qt: message boxes and file and folder dialogs, all
 * parented to the active window. Every box goes through ShowBox, which lends it the shared
 * MessageIcons style. The file dialogs take the core's "description|patterns|..." filter strings,
 * which QtFilterOf rewrites into Qt's form.
 */
#include "gui/QtNotices.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>
#include <QStringList>
#include <QStyleFactory>

#include "gui/QtText.h"
#include "gui/WindowFrame.h"

namespace kiv {
namespace {

// Each CRLF pair becomes one line feed, so a break is shown once.
QString BoxText(const std::string& text) { return ToQt(text).replace("\r\n", "\n"); }

// A box as narrow as a short message would cut its own title down to "Lumor…erator".
void KeepTitleWhole(QMessageBox& box) {
    // QMessageBox lays itself out in a grid; under any other layout the box is left as it is.
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid) return;
    // The spacer fills a new bottom row across every column with a minimum policy, so the grid
    // cannot get narrower than the title needs.
    grid->addItem(new QSpacerItem(WidthForTitle(box), 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount(),
                  0, 1, grid->columnCount());
}

bool RunFileDialog(QFileDialog::AcceptMode mode, std::string& fileName, const std::string& filter,
                   const std::string& title) {
    QFileDialog dialog(QApplication::activeWindow(), ToQt(title));
    dialog.setAcceptMode(mode);
    dialog.setFileMode(QFileDialog::AnyFile);  // no check that the file exists: callers do that
    // The callers ask their own questions about existing files.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    dialog.setNameFilter(QtFilterOf(filter));
    // A given name is preselected; on cancel the function returns false and fileName keeps its old
    // value.
    if (!fileName.empty()) dialog.selectFile(ToQt(fileName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    fileName = FromQt(dialog.selectedFiles().constFirst());
    return true;
}

}  // namespace

QMessageBox::StandardButton QtNotices::ShowBox(QMessageBox::Icon icon, const std::string& text,
                                               QMessageBox::StandardButtons buttons) {
    // The box starts with no icon and no buttons, so both are made only after the style is set
    // below.
    QMessageBox box(QMessageBox::NoIcon, QString::fromUtf8(NoticeTitle), BoxText(text), QMessageBox::NoButton,
                    QApplication::activeWindow());
    // The proxy wraps a fresh copy of the application's current style, found by name, and owns it.
    // It is made once and shared by every later box.
    if (!icons_) icons_ = std::make_unique<MessageIcons>(QStyleFactory::create(QApplication::style()->name()));
    // The box's icon and its buttons come from the style that looks nothing up.
    box.setStyle(icons_.get());
    if (auto* buttonBox = box.findChild<QDialogButtonBox*>()) buttonBox->setStyle(icons_.get());
    box.setStandardButtons(buttons);
    // The icon is set after setStyle, so it comes from MessageIcons.standardIcon.
    box.setIcon(icon);
    KeepTitleWhole(box);
    // exec returns the standard button that closed the box.
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

// Parts are read in description and pattern pairs; an odd part left at the end is ignored.
QString QtFilterOf(const std::string& filter) {
    const QStringList parts = ToQt(filter).split('|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i].trimmed();
        const qsizetype paren = description.lastIndexOf('(');
        // A description's own "(...)" is dropped and rebuilt from the patterns. For example,
        // "Pictures (*.png;*.jpg)|*.png;*.jpg" becomes "Pictures (*.png *.jpg)". A description
        // that starts with "(" keeps it.
        if (paren > 0 && description.endsWith(')')) description = description.left(paren).trimmed();
        QString patterns = parts[i + 1];
        patterns.replace(';', ' ');
        patterns.replace("*.*", "*");
        filters << description + " (" + patterns + ")";
    }
    return filters.join(";;");
}

void QtNotices::ShowWarning(const std::string& text) { ShowBox(QMessageBox::Warning, text, QMessageBox::Ok); }
void QtNotices::ShowInfo(const std::string& text) { ShowBox(QMessageBox::Information, text, QMessageBox::Ok); }
void QtNotices::ShowError(const std::string& text) { ShowBox(QMessageBox::Critical, text, QMessageBox::Ok); }

bool QtNotices::AskYesNo(const std::string& text) {
    // Any answer but Yes, the closing of the box included, counts as no.
    return ShowBox(QMessageBox::Question, text, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

Answer QtNotices::AskYesNoCancel(const std::string& text) {
    // Cancel is the box's escape button, so Esc and the close button give it too.
    switch (ShowBox(QMessageBox::Question, text, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)) {
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    // Cancel, and any other result of the box, ends up here.
    default: return Answer::Cancel;
    }
}

bool QtNotices::ShowOpenDialog(std::string& fileName, const std::string& filter, const std::string& dialogTitle) {
    return RunFileDialog(QFileDialog::AcceptOpen, fileName, filter, dialogTitle);
}

bool QtNotices::ShowSaveDialog(std::string& fileName, const std::string& filter, const std::string& dialogTitle) {
    return RunFileDialog(QFileDialog::AcceptSave, fileName, filter, dialogTitle);
}

bool QtNotices::ShowFolderDialog(std::string& folder, const std::string& dialogTitle) {
    const QString chosen =
        QFileDialog::getExistingDirectory(QApplication::activeWindow(), ToQt(dialogTitle), ToQt(folder));
    // An empty result means the user cancelled, and folder keeps its old value.
    if (chosen.isEmpty()) return false;
    folder = FromQt(chosen);
    return true;
}

}  // namespace kiv
