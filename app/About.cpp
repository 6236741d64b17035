#include "app/About.h"

#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include "app/HelpContext.h"
#include "base/Notices.h"
#include "app/Platform.h"
#include "base/Version.h"
#include "portal/WebAddresses.h"

namespace kiv {

About::About(AppState&, Notices&, Platform& platform, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      lblAbout(new QLabel(this)),
      lblURL(new QLabel(this)),
      cmdOK(new QPushButton("&OK", this)) {
    const QString product = QString::fromUtf8(NoticeTitle);
    setWindowTitle("About The " + product);

    lblAbout->setText("ZEL's " + product + "\nV" + ProgramVersion);
    lblAbout->setAlignment(Qt::AlignCenter);
    QFont larger = lblAbout->font();
    larger.setPointSizeF(13.5);
    lblAbout->setFont(larger);

    lblURL->setText(QString("ZEL Data Systems\n") + web::MakerSite);
    lblURL->setAlignment(Qt::AlignCenter);
    lblURL->setTextInteractionFlags(Qt::TextSelectableByMouse);

    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);  // Escape closes it too
    connect(new QShortcut(QKeySequence::HelpContents, this), &QShortcut::activated, this,
            [&platform] { platform.ShowHelp(help::About); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 16);
    layout->setSpacing(14);
    layout->addWidget(lblAbout);
    layout->addWidget(lblURL);
    layout->addWidget(cmdOK, 0, Qt::AlignHCenter);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

}  // namespace kiv
