/*
 * Builds the dialog that Import and Export share: a file box with Browse under it, a note, and a
 * column of command, Cancel and Help buttons. The command button comes from MakeStandardButtons
 * with the subclass's run callback, and Enter in the file box presses it too. FileName turns the
 * typed text into a full path, and Browse opens a save or open dialog from that path, writing the
 * result back into the box only when a file is chosen.
 */
#include "import_export/LibraryFileDialog.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <filesystem>
#include <utility>

#include "base/Notices.h"
#include "gui/DialogParts.h"
#include "gui/PlainTextBox.h"
#include "gui/QtText.h"
#include "gui/WindowKeys.h"

namespace kiv {
LibraryFileDialog::LibraryFileDialog(const Design& design, std::string dataFolder, Notices& notices, Platform& platform,
                                     QWidget* parent, std::function<void()> run)
    : QDialog(parent),
      Label1(new QLabel(design.fileLabel, this)),
      Text1(new PlainTextBox("Links.zel", this)),
      cmdBrowse(new QPushButton("&Browse...", this)),
      Label2(new QLabel(design.note, this)),
      design_(design),
      dataFolder_(std::move(dataFolder)),
      notices_(notices) {
    const StandardButtons standard =
        MakeStandardButtons(*this, platform, design.helpContextId, std::move(run), design.command);
    // The Save slot of the standard buttons is the command button, whatever caption the subclass
    // gave it.
    command_ = standard.Save;
    cmdCancel = standard.Cancel;
    cmdHelp = standard.Help;

    Text1->setTabChangesFocus(true);
    Text1->setWordWrapMode(QTextOption::WrapAnywhere);  // a long path wraps in the box
    // Three lines of text plus a fixed margin: a line spacing of 16 gives 16 * 3 + 12 = 60 pixels.
    Text1->setFixedHeight(Text1->fontMetrics().lineSpacing() * 3 + 12);
    Label1->setBuddy(Text1);
    Label2->setWordWrap(true);
    // The path is one value even where it wraps: Enter runs the command.
    MakeEnterPress(Text1, command_);

    connect(cmdBrowse, &QPushButton::clicked, this, &LibraryFileDialog::cmdBrowse_Click);

    // Browse sits directly under the file box, touching it.
    auto* left = new QVBoxLayout;
    left->setSpacing(0);
    left->addWidget(Label1);
    left->addSpacing(4);
    left->addWidget(Text1);
    left->addWidget(cmdBrowse, 0, Qt::AlignLeft);
    left->addSpacing(16);
    left->addWidget(Label2);
    left->addStretch();

    auto* layout = new QHBoxLayout(this);
    layout->setSpacing(16);
    layout->addLayout(left, 1);
    layout->addLayout(ButtonColumn({command_, cmdCancel, cmdHelp}));
    // Set after the layout is built; the box is at least 42 average characters wide.
    Text1->setMinimumWidth(Text1->fontMetrics().averageCharWidth() * 42);
    SetUpFixedDialog(*this, design.caption, TitleBar::CloseAndMenu);

    // The file box first, then down the left column and down the right one.
    SetTabOrder({Text1, cmdBrowse, command_, cmdCancel, cmdHelp});
    Text1->setFocus();
    Text1->selectAll();  // typing replaces the name
}

std::string LibraryFileDialog::FileName() const {
    const std::string typed = FromQt(Text1->toPlainText());
    const std::filesystem::path path(typed);
    // The folder is joined by plain concatenation, so "Links.zel" with a data folder of "C:/Data/"
    // gives "C:/Data/Links.zel". An empty box stays empty rather than naming the folder.
    return path.is_absolute() || typed.empty() ? typed : dataFolder_ + typed;
}

void LibraryFileDialog::cmdBrowse_Click() {
    std::string fileName = FileName();
    // fileName goes in as the dialog's starting path and comes back as the chosen one.
    const bool chosen = design_.browseToSave ? notices_.ShowSaveDialog(fileName, design_.filter, design_.caption)
                                             : notices_.ShowOpenDialog(fileName, design_.filter, design_.caption);
    if (chosen) Text1->setPlainText(ToQt(fileName));
}

}  // namespace kiv
