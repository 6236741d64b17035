#include "app/LivePreview.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include "app/PreviewWindow.h"
#include "base/FileNames.h"
#include "base/SilentNotices.h"
#include "gui/PageDraft.h"
#include "gui/QtText.h"
#include "gui/WindowFrame.h"
#include "html/HtmlWriter.h"
#include "session/AppState.h"
#include "session/PortalSession.h"

namespace kiv {
namespace {

// The remembered outer bounds when they still lie on a screen; else the right half of the owner's
// screen, beside the editor.
QRect PlaceOnScreen(const PreviewSettings& settings, const QWidget* owner) {
    const QRect remembered(settings.Left, settings.Top, settings.Width, settings.Height);
    if (!remembered.isEmpty())
        for (const QScreen* screen : QGuiApplication::screens())
            if (screen->availableGeometry().intersects(remembered)) return remembered;
    const QScreen* screen = owner && owner->screen() ? owner->screen() : QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1280, 1024);
    return QRect(area.center().x(), area.top(), area.width() / 2, area.height());
}

}  // namespace

LivePreview::LivePreview(AppState& state, PortalSession& session, QWidget* owner)
    : QObject(owner), state_(state), session_(session), owner_(owner) {}

LivePreview::~LivePreview() {
    for (auto& [dialog, draft] : dialogs_)
        if (dialog && draft) draft->DraftChanged = [] {};
}

std::string LivePreview::SettingsPath() const { return state_.DataFolder + PreviewSettingsName; }

void LivePreview::Restore() { settings_ = ReadPreviewSettings(SettingsPath()); }

void LivePreview::AfterFirstPaint() {
    if (settings_.Open) SetShown(true);
}

void LivePreview::SetShown(bool shown) {
    if (!shown) {
        if (window_) window_->hide();
        return;
    }
    if (!window_) MakeWindow();
    window_->show();
    window_->raise();
    DocumentChanged();
}

bool LivePreview::IsShown() const { return window_ && window_->isVisible(); }

void LivePreview::MakeWindow() {
    window_ = new PreviewWindow(owner_);
    PlaceOuter(*window_, PlaceOnScreen(settings_, owner_), false);  // its title bar stays on the screen
    window_->SetPhone(settings_.Phone);
    if (PageView* view = window_->View()) {
        view->OpenAddress = [this](const QUrl& url) {
            // Once the engine's call has returned: a message about a missing browser is modal.
            QTimer::singleShot(0, this, [this, address = FromQt(url.toString(QUrl::FullyEncoded))] {
                session_.OpenInBrowser(address, address);  // as Start Browser does, with its messages
            });
        };
    }
    // Dialogs come and go through the whole program; only Show and Hide matter here.
    qApp->installEventFilter(this);
}

void LivePreview::DocumentChanged() {
    if (refreshPending_ || !IsShown()) return;
    refreshPending_ = true;
    QTimer::singleShot(0, this, [this] {
        refreshPending_ = false;
        Refresh();
    });
}

std::string LivePreview::BuildPageText() const {
    PortalDocument doc = state_.Document;
    doc.Title = session_.TitleBoxText();  // the document takes it only when saved
    for (const auto& [dialog, draft] : dialogs_)
        if (dialog && draft) draft->ApplyDraft(doc);
    // The page writer's complaint about a layout code it does not know is shown when the page is
    // saved; the preview, rebuilt at every key, shows the page it gets and keeps quiet.
    SilentNotices quiet;
    return PageText(doc, quiet);
}

void LivePreview::Refresh() {
    if (!IsShown()) return;
    const QString page = ToQt(BuildPageText());
    // Relative addresses in the user's texts find what lies beside the saved page.
    const QUrl base = QUrl::fromLocalFile(ToQt(HtmlPathFor(session_.CurrentFile)));
    if (page == shownText_ && base == shownBase_) return;
    shownText_ = page;
    shownBase_ = base;
    window_->ShowPage(page, base);
}

bool LivePreview::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::Show && type != QEvent::Hide) return false;
    if (watched == window_) {
        if (type == QEvent::Hide) shownText_.clear();  // nothing followed while hidden
        emit ShownChanged(type == QEvent::Show);
    } else if (auto* dialog = qobject_cast<QDialog*>(watched)) {
        if (type == QEvent::Show) DialogShown(dialog);
        else DialogHidden(dialog);
    }
    return false;
}

void LivePreview::DialogShown(QDialog* dialog) {
    auto* draft = dynamic_cast<PageDraft*>(dialog);
    if (draft) draft->DraftChanged = [this] { DocumentChanged(); };
    dialogs_.emplace_back(dialog, draft);
    KeepUsable();
}

// A dialog closed: with OK its changes are in the document, with Cancel its working choices
// leave the page as it was.
void LivePreview::DialogHidden(QDialog* dialog) {
    std::erase_if(dialogs_, [dialog](const auto& open) { return !open.first || open.first == dialog; });
    if (auto* draft = dynamic_cast<PageDraft*>(dialog)) draft->DraftChanged = [] {};
    KeepUsable();
    DocumentChanged();
}

// A modal dialog blocks every other window but those it owns. The preview joins the innermost
// open dialog, so the page can be scrolled while the dialog's choices are tried on it.
void LivePreview::KeepUsable() {
    if (!IsShown()) return;
    QWidget* holder = dialogs_.empty() ? owner_ : dialogs_.back().first.data();
    if (!holder || !holder->windowHandle() || !window_->windowHandle()) return;
    window_->windowHandle()->setTransientParent(holder->windowHandle());
}

void LivePreview::Shutdown() {
    if (!window_) return;  // not shown in this run: what is remembered stays
    PreviewSettings now = settings_;
    now.Open = window_->isVisible();
    now.Phone = window_->IsPhone();
    const QRect bounds = OuterGeometry(*window_);
    now.Left = bounds.x();
    now.Top = bounds.y();
    now.Width = bounds.width();
    now.Height = bounds.height();
    window_->close();
    if (now == settings_) return;
    std::string error;
    WritePreviewSettings(now, SettingsPath(), error);  // a preview placed anew next time is no loss
    settings_ = now;
}

}  // namespace kiv
