/*
 * Builds a fixed-size dialog that asks for one library file name. It has a wrapping text box that
 * starts with Links.zel, a Browse button that opens an open or save picker, and a column with the
 * Design's command button, Cancel and Help. The Design supplies the captions, the picker's filter
 * and whether Browse saves or opens. FileName reads the box's current text, so the caller reads it
 * after the dialog closes.
 */
#include "library/LibraryFileDialog.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include "base/Notices.h"
#include "app/Platform.h"
#include "app/QtText.h"

namespace kiv {
// design_ keeps the Design by reference, so the Design must outlive the dialog; the Help lambda
// likewise keeps a reference to platform.
LibraryFileDialog::LibraryFileDialog(const Design& design, Notices& notices, Platform& platform, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      Label1(new QLabel(design.fileLabel, this)),
      Text1(new QPlainTextEdit("Links.zel", this)),
      cmdBrowse(new QPushButton("&Browse...", this)),
      Label2(new QLabel(design.note, this)),
      cmdCancel(new QPushButton("&Cancel", this)),
      cmdHelp(new QPushButton("&Help", this)),
      design_(design),
      notices_(notices),
      command_(new QPushButton(design.command, this)) {
    setWindowTitle(design.caption);

    Text1->setTabChangesFocus(true);
    Text1->setWordWrapMode(QTextOption::WrapAnywhere);  // a long path wraps in the box
    // The box is three text lines tall plus 12 pixels, so a long path wraps onto up to three
    // visible lines.
    Text1->setFixedHeight(Text1->fontMetrics().lineSpacing() * 3 + 12);
    Label1->setBuddy(Text1);
    Label2->setWordWrap(true);
    command_->setDefault(true);

    connect(cmdBrowse, &QPushButton::clicked, this, &LibraryFileDialog::cmdBrowse_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);  // Escape too
    // The help id is copied when the lambda is made, so the button and the shortcut open the same
    // topic.
    auto help = [&platform, id = design.helpContextId] { platform.ShowHelp(id); };
    connect(cmdHelp, &QPushButton::clicked, this, help);
    connect(new QShortcut(QKeySequence::HelpContents, this), &QShortcut::activated, this, help);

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
    // The box is at least 42 average characters wide, and SetFixedSize makes the dialog take its
    // layout's size so the user cannot resize it.
    Text1->setMinimumWidth(Text1->fontMetrics().averageCharWidth() * 42);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

std::string LibraryFileDialog::FileName() const { return FromQt(Text1->toPlainText()); }

void LibraryFileDialog::cmdBrowse_Click() {
    // The picker starts from whatever is typed in the box, and when the picker is cancelled the
    // box keeps its text.
    std::string fileName = FileName();
    const bool chosen = design_.browseToSave
                            ? notices_.ShowSaveDialog(fileName, design_.filter, design_.caption)
                            : notices_.ShowOpenDialog(fileName, design_.filter, design_.caption);
    if (chosen) Text1->setPlainText(ToQt(fileName));
}

}  // namespace kiv
