#include "app/About.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/HelpContext.h"
#include "base/Notices.h"
#include "session/Platform.h"
#include "base/Version.h"
#include "gui/WindowFrame.h"
#include "gui/WindowKeys.h"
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
    AddHelpKey(*this, platform, help::About);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 16);
    layout->setSpacing(14);
    layout->addWidget(lblAbout);
    layout->addWidget(lblURL);
    layout->addWidget(cmdOK, 0, Qt::AlignHCenter);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    const QMargins margins = layout->contentsMargins();
    lblAbout->setMinimumWidth(WidthForTitle(*this) - margins.left() - margins.right());
}

}  // namespace kiv
