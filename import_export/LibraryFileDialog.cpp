#include "import_export/LibraryFileDialog.h"

#include <QFontMetrics>
#include <filesystem>
#include <utility>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/Notices.h"
#include "gui/PlainTextBox.h"
#include "session/Platform.h"
#include "gui/QtText.h"
#include "gui/WindowKeys.h"

namespace kiv {
LibraryFileDialog::LibraryFileDialog(const Design& design, std::string dataFolder, Notices& notices,
                                     Platform& platform, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      Label1(new QLabel(design.fileLabel, this)),
      Text1(new PlainTextBox("Links.zel", this)),
      cmdBrowse(new QPushButton("&Browse...", this)),
      Label2(new QLabel(design.note, this)),
      cmdCancel(new QPushButton("&Cancel", this)),
      cmdHelp(new QPushButton("&Help", this)),
      design_(design),
      dataFolder_(std::move(dataFolder)),
      notices_(notices),
      command_(new QPushButton(design.command, this)) {
    setWindowTitle(design.caption);

    Text1->setTabChangesFocus(true);
    Text1->setWordWrapMode(QTextOption::WrapAnywhere);  // a long path wraps in the box
    Text1->setFixedHeight(Text1->fontMetrics().lineSpacing() * 3 + 12);
    Label1->setBuddy(Text1);
    Label2->setWordWrap(true);
    command_->setDefault(true);
    // The path is one value even where it wraps: Enter runs the command.
    MakeEnterPress(Text1, command_);

    connect(cmdBrowse, &QPushButton::clicked, this, &LibraryFileDialog::cmdBrowse_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);  // Escape too
    connect(cmdHelp, &QPushButton::clicked, this, [&platform, id = design.helpContextId] { platform.ShowHelp(id); });
    AddHelpKey(*this, platform, design.helpContextId);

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

    auto* right = new QVBoxLayout;
    right->addWidget(command_);
    right->addWidget(cmdCancel);
    right->addWidget(cmdHelp);
    right->addStretch();

    auto* layout = new QHBoxLayout(this);
    layout->setSpacing(16);
    layout->addLayout(left, 1);
    layout->addLayout(right);
    Text1->setMinimumWidth(Text1->fontMetrics().averageCharWidth() * 42);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The file box first, then down the left column and down the right one.
    SetTabOrder({Text1, cmdBrowse, command_, cmdCancel, cmdHelp});
    LetEnterPressButtons(*this);
    Text1->setFocus();
    Text1->selectAll();  // typing replaces the name
}

std::string LibraryFileDialog::FileName() const {
    const std::string typed = FromQt(Text1->toPlainText());
    const std::filesystem::path path(typed);
    return path.is_absolute() || typed.empty() ? typed : dataFolder_ + typed;
}

void LibraryFileDialog::cmdBrowse_Click() {
    std::string fileName = FileName();
    const bool chosen = design_.browseToSave
                            ? notices_.ShowSaveDialog(fileName, design_.filter, design_.caption)
                            : notices_.ShowOpenDialog(fileName, design_.filter, design_.caption);
    if (chosen) Text1->setPlainText(ToQt(fileName));
}

}  // namespace kiv
