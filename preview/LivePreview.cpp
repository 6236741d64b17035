#include "preview/LivePreview.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QEvent>
#include <QMainWindow>
#include <QRegularExpression>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <utility>

#include "base/FileNames.h"
#include "base/SilentNotices.h"
#include "gui/PageDraft.h"
#include "gui/QtText.h"
#include "gui/WindowFrame.h"
#include "html/PageWriter.h"
#include "preview/PreviewWindow.h"
#include "session/AppState.h"
#include "session/LinksToCheck.h"
#include "session/PortalSession.h"

namespace kiv {
namespace {

// Beside the preview the editor keeps its panel in full, with this margin on either side.
constexpr int MarginBesidePanel = 24;

QRect ScreenAreaOf(const QWidget* owner) {
    const QScreen* screen = owner && owner->screen() ? owner->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1280, 1024);
}

// The remembered outer bounds when they still lie on a screen; else the right half of the owner's
// screen, beside the editor.
QRect PlaceOnScreen(const PreviewSettings& settings, const QWidget* owner) {
    const QRect remembered(settings.Left, settings.Top, settings.Width, settings.Height);
    if (!remembered.isEmpty())
        for (const QScreen* screen : QGuiApplication::screens())
            if (screen->availableGeometry().intersects(remembered)) return remembered;
    const QRect area = ScreenAreaOf(owner);
    const int half = area.width() / 2;
    return QRect(area.left() + half, area.top(), area.width() - half, area.height());
}

// The outer width the owner needs to show what it holds.
int WidthNeededBy(const QWidget& owner) {
    const auto* main = qobject_cast<const QMainWindow*>(&owner);
    const QWidget* inside = main && main->centralWidget() ? main->centralWidget() : &owner;
    const int frame = OuterGeometry(owner).width() - owner.width();
    return inside->childrenRect().width() + 2 * MarginBesidePanel + frame;
}

struct SideBySide {
    QRect owner;
    QRect preview;
};

// The owner takes the wider side of the screen beside the preview, at the screen's full height.
// Where neither side is wide enough for it, the preview moves to the right edge and narrows.
SideBySide ShareScreen(const QRect& area, QRect preview, int ownerNeeds) {
    const int leftRoom = preview.left() - area.left();
    const int rightRoom = area.right() - preview.right();
    if (std::max(leftRoom, rightRoom) < ownerNeeds) {
        preview.setWidth(std::min(preview.width(), area.width() - ownerNeeds));
        preview.moveRight(area.right());
        return {QRect(area.left(), area.top(), preview.left() - area.left(), area.height()), preview};
    }
    if (leftRoom >= rightRoom) return {QRect(area.left(), area.top(), leftRoom, area.height()), preview};
    return {QRect(preview.right() + 1, area.top(), rightRoom, area.height()), preview};
}

}  // namespace

// Qt WebEngine 6.4 (Debian bookworm) has no switch for the colour preference a page sees:
// Chromium's --force-dark-mode holds for the whole engine from its start, and the developer
// tools' media emulation is not open to the program. So the page text handed to the engine says
// what a browser in dark mode would take from it. The media features put in place of the
// preference hold on every screen and on none, so a query that joins it with others stays valid.
QString AsInDarkMode(QString page) {
    const auto query = [](const char* scheme) {
        return QRegularExpression(QString(R"(\(\s*prefers-color-scheme\s*:\s*%1\s*\))").arg(scheme),
                                  QRegularExpression::CaseInsensitiveOption);
    };
    const QRegularExpression schemeTag(R"((<meta\s+name\s*=\s*"color-scheme"\s+content\s*=\s*")[^"]*")",
                                       QRegularExpression::CaseInsensitiveOption);
    return page.replace(query("dark"), "(min-width: 0px)")
        .replace(query("light"), "(max-width: -1px)")
        .replace(schemeTag, "\\1dark\"");
}

LivePreview::LivePreview(AppState& state, PortalSession& session, Platform& platform, QWidget* owner)
    : QObject(owner), state_(state), session_(session), platform_(platform), owner_(owner) {}

LivePreview::~LivePreview() {
    for (auto& [dialog, draft] : dialogs_)
        if (dialog && draft) draft->DraftChanged = [] {};
}

std::string LivePreview::SettingsPath() const { return state_.DataFolder + PreviewSettingsName; }

void LivePreview::Restore() { settings_ = stored_ = ReadPreviewSettings(SettingsPath()); }

void LivePreview::AfterFirstPaint() {
    if (settings_.Open) SetShown(true);
}

void LivePreview::SetShown(bool shown) {
    if (!shown) {
        if (window_) window_->close();
        return;
    }
    if (!window_) MakeWindow();
    if (window_->isVisible()) return;
    PlaceOuter(*window_, MakeRoomBeside(PlaceOnScreen(settings_, owner_)), false);
    window_->show();
    window_->raise();
    DocumentChanged();
}

bool LivePreview::IsShown() const { return window_ && window_->isVisible(); }

void LivePreview::MakeWindow() {
    window_ = new PreviewWindow(platform_, owner_);
    window_->SetPhone(settings_.Phone);
    window_->SetDark(settings_.Dark);
    connect(window_->chkDark, &QCheckBox::toggled, this, &LivePreview::DocumentChanged);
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

// The preview is a window of its own beside the editor, not a pane docked in it: it can go to
// another screen, be as wide as a phone or as the screen, and be closed without changing the
// editor. Over an editor that fills the screen, or one the preview would cover, the two share
// the screen side by side: the editor leaves its maximized state and takes the side beside the
// preview, so its title box, Save and Close stay in sight. An editor that filled the screen fills
// it again when the preview closes.
QRect LivePreview::MakeRoomBeside(QRect place) {
    if (!owner_ || !owner_->isVisible()) return place;
    const bool fillsScreen = owner_->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen);
    if (!fillsScreen && !OuterGeometry(*owner_).intersects(place)) return place;
    const QRect area = ScreenAreaOf(owner_);
    const int ownerNeeds = WidthNeededBy(*owner_);
    // On another screen there is nothing to share; on a screen too small for both, the preview
    // stands in front of the editor.
    if (!area.intersects(place) || area.width() < ownerNeeds + PreviewWindow::PhoneWidth) return place;
    const SideBySide shared = ShareScreen(area, place, ownerNeeds);
    PlaceOuter(*owner_, shared.owner, false);
    ownerMadeRoom_ = fillsScreen ? std::optional(shared.owner) : std::nullopt;
    return shared.preview;
}

// Taken as the window closes, while the window manager still frames it: a hidden window's
// bounds are its inside only.
void LivePreview::WindowClosing() {
    if (!window_->isVisible()) return;
    if (!(window_->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen))) {
        const QRect outer = OuterGeometry(*window_);
        settings_.Left = outer.x();
        settings_.Top = outer.y();
        settings_.Width = outer.width();
        settings_.Height = outer.height();
    }
    const std::optional<QRect> madeRoom = std::exchange(ownerMadeRoom_, std::nullopt);
    if (madeRoom && !shuttingDown_ && OuterGeometry(*owner_) == *madeRoom)
        owner_->setWindowState(owner_->windowState() | Qt::WindowMaximized);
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
    return PageText(doc, quiet, DeadLinksToMarkIn(state_.DataFolder, quiet), &iconSheets_);
}

void LivePreview::Refresh() {
    if (!IsShown()) return;
    QString page = ToQt(BuildPageText());
    if (window_->IsDark()) page = AsInDarkMode(std::move(page));
    // Relative addresses in the user's texts find what lies beside the saved page.
    const QUrl base = QUrl::fromLocalFile(ToQt(HtmlPathFor(session_.CurrentFile)));
    if (page == shownText_ && base == shownBase_) return;
    shownText_ = page;
    shownBase_ = base;
    window_->ShowPage(page, base);
}

bool LivePreview::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::Close && watched == window_) WindowClosing();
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
    shuttingDown_ = true;
    settings_.Open = window_->isVisible();
    settings_.Phone = window_->IsPhone();
    settings_.Dark = window_->IsDark();
    if (window_->isVisible()) window_->close();
    if (settings_ == stored_) return;
    std::string error;
    // A preview placed anew next time is no loss.
    if (WritePreviewSettings(settings_, SettingsPath(), error)) stored_ = settings_;
}

}  // namespace kiv
