/*
 * Builds the About dialog: a centred, enlarged heading with the product name and program version,
 * a second label with the maker line and web address, and an OK button, stacked in one vertical
 * layout. The dialog is made fixed and titled only after the layout is filled, and the heading's
 * minimum width is set last, from the title's width.
 */
#include "app/About.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/Notices.h"
#include "base/Version.h"
#include "gui/DialogParts.h"
#include "gui/HelpContext.h"
#include "gui/WindowFrame.h"
#include "portal/WebAddresses.h"

namespace kiv {

About::About(AppState&, Notices&, Platform& platform, QWidget* parent)
    : QDialog(parent),
      lblAbout(new QLabel(this)),
      lblURL(new QLabel(this)),
      cmdOK(MakeOkButton(*this, platform, help::About)) {
    const QString product = QString::fromUtf8(NoticeTitle);
    lblAbout->setText("ZEL's " + product + "\nV" + ProgramVersion);
    lblAbout->setAlignment(Qt::AlignCenter);
    QFont larger = lblAbout->font();
    larger.setPointSizeF(13.5);
    lblAbout->setFont(larger);

    lblURL->setText(QString("ZEL Data Systems\n") + web::MakerSite);
    lblURL->setAlignment(Qt::AlignCenter);
    // Selectable so the address can be copied, but it is not a clickable link.
    lblURL->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 16);
    layout->setSpacing(14);
    layout->addWidget(lblAbout);
    layout->addWidget(lblURL);
    layout->addWidget(cmdOK, 0, Qt::AlignHCenter);
    SetUpFixedDialog(*this, "About The " + product, TitleBar::CloseAndMenu);
    const QMargins margins = layout->contentsMargins();
    // Both margins are taken off so heading plus margins match WidthForTitle: 400 − 24 − 24 gives
    // 352.
    lblAbout->setMinimumWidth(WidthForTitle(*this) - margins.left() - margins.right());
}

}  // namespace kiv
