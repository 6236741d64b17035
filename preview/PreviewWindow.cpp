#include "preview/PreviewWindow.h"

#include <unistd.h>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "gui/HelpContext.h"
#include "gui/ProgramModules.h"
#include "session/Platform.h"

namespace kiv {
namespace {

// The engine loads its pages as addresses, which it allows up to this length.
constexpr qsizetype MaxPageAddress = 2 * 1024 * 1024;

// F5 closes the preview as F5 in the editor opened it, Esc as it closes a dialog; F1 shows its help.
bool IsOwnKey(const QKeyEvent& key) {
    const bool plain = (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    return plain && (key.key() == Qt::Key_F1 || key.key() == Qt::Key_F5 || key.key() == Qt::Key_Escape);
}

bool FitsInPageAddress(const QString& html) {
    const QByteArray bytes = html.toUtf8();
    if (bytes.size() * 3 < MaxPageAddress - 100) return true;  // even if every byte were escaped
    return QUrl::toPercentEncoding(bytes).size() < MaxPageAddress - 100;
}

// Sets what the browser engine needs to start here, before it is loaded: its sandbox cannot run
// for root. (The module chooses how it draws.)
void PrepareEngineEnvironment() {
    if (geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}

}  // namespace

PreviewWindow::PreviewWindow(Platform& platform, QWidget* owner) : QWidget(owner, Qt::Tool), platform_(platform) {
    setWindowTitle("Preview");
    // The user goes on typing in the editor and watches the page change here.
    setAttribute(Qt::WA_ShowWithoutActivating);
    chkPhone = new QCheckBox(QString("&Phone view (%1 px)").arg(PhoneWidth), this);
    connect(chkPhone, &QCheckBox::toggled, this, &PreviewWindow::FitWidth);
    chkDark = new QCheckBox("&Dark", this);
    chkDark->setToolTip("The page as a browser set to dark mode shows it");

    pageArea_ = new QWidget(this);
    message_ = new QLabel(this);
    message_->setWordWrap(true);
    message_->setAlignment(Qt::AlignCenter);
    message_->setMargin(24);
    message_->setAutoFillBackground(true);
    stack_ = new QStackedLayout;
    // The page stays shown under the message: the engine draws it while it loads, and it is on
    // screen as soon as the message goes. A hidden view would draw only once uncovered.
    stack_->setStackingMode(QStackedLayout::StackAll);
    stack_->addWidget(pageArea_);
    stack_->addWidget(message_);

    auto* bar = new QHBoxLayout;
    bar->addWidget(chkPhone);
    bar->addWidget(chkDark);
    bar->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 4, 0, 0);
    bar->setContentsMargins(8, 0, 8, 0);
    layout->addLayout(bar);
    layout->addLayout(stack_, 1);
    resize(640, 720);
    LoadEngine();
}

PreviewWindow::~PreviewWindow() = default;

// A tool window shares the shortcuts of its owner, whose F1 and F5 mean something else: inside
// the preview its own keys come first.
bool PreviewWindow::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride && IsOwnKey(*static_cast<QKeyEvent*>(event))) {
        event->accept();
        return true;
    }
    return QWidget::event(event);
}

// Reached also from the page, which hands on the keys it does not use.
void PreviewWindow::keyPressEvent(QKeyEvent* event) {
    if (!IsOwnKey(*event)) return QWidget::keyPressEvent(event);
    if (event->key() == Qt::Key_F1) platform_.ShowHelp(help::Preview);
    else close();
}

void PreviewWindow::LoadEngine() {
    PrepareEngineEnvironment();
    QString why;
    if (!PreviewBuiltIn()) {
        ShowMessage(
            "The preview is not built into this program. Save the portal and open its page in the browser to see it.");
        return;
    }
    if (const auto make = reinterpret_cast<MakePageView>(ResolveModuleSymbol(PreviewModule, MakePageViewSymbol, why)))
        view_.reset(make(pageArea_));
    if (!view_) {
        ShowMessage("The preview cannot show the page: its browser engine (Qt WebEngine) could not be loaded.\n\n" +
                    why);
        return;
    }
    auto* centred = new QHBoxLayout(pageArea_);
    centred->setContentsMargins(0, 0, 0, 0);
    centred->addStretch();
    centred->addWidget(view_->Widget(), 1);
    centred->addStretch();
    view_->EngineStopped = [this](const QString& reason) {
        ShowMessage("The preview cannot show the page: " + reason + "\n\nEditing and saving go on as before.");
    };
    // The engine takes a few seconds to start the first time; an empty white page would look broken.
    view_->PageShown = [this] { stack_->setCurrentWidget(pageArea_); };
    ShowMessage("Starting the preview…");
}

void PreviewWindow::ShowMessage(const QString& text) {
    message_->setText(text);
    stack_->setCurrentWidget(message_);
}

QString PreviewWindow::Message() const { return stack_->currentWidget() == message_ ? message_->text() : QString(); }

void PreviewWindow::ShowPage(const QString& html, const QUrl& baseUrl) {
    if (!view_) return;
    if (!FitsInPageAddress(html)) {
        ShowMessage("The page is too large for the preview; save it and open it in the browser to see it.");
        return;
    }
    view_->ShowPage(html, baseUrl);  // the page area comes back once the engine has shown it
}

void PreviewWindow::SetPhone(bool phone) { chkPhone->setChecked(phone); }

void PreviewWindow::FitWidth(bool phone) {
    if (!view_) return;
    QWidget* page = view_->Widget();
    page->setMinimumWidth(phone ? PhoneWidth : 0);
    page->setMaximumWidth(phone ? PhoneWidth : QWIDGETSIZE_MAX);
}

bool PreviewWindow::IsPhone() const { return chkPhone->isChecked(); }

void PreviewWindow::SetDark(bool dark) { chkDark->setChecked(dark); }

bool PreviewWindow::IsDark() const { return chkDark->isChecked(); }

}  // namespace kiv
