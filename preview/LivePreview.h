#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QUrl>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "html/IconSheet.h"
#include "session/PreviewSettings.h"

class QDialog;
class QWidget;

namespace kiv {

struct AppState;
class PageDraft;
class Platform;
class PortalSession;
class PreviewWindow;

// The page as a browser set to dark mode shows it: its rules for a dark preference always apply,
// those for a light one never, and the browser draws its own parts (form fields, scroll bars)
// dark where the page lets it.
QString AsInDarkMode(QString page);

// The live preview as the main window knows it: the preview window, made when it is first
// shown, and the page it shows, built from the document in memory (the title as the title box
// holds it, and the working choices of an open dialog that offers them) whenever something
// changes. Nothing is written to disk for it but the file that remembers the window.
class LivePreview : public QObject {
    Q_OBJECT
public:
    LivePreview(AppState& state, PortalSession& session, Platform& platform, QWidget* owner);
    ~LivePreview() override;

    // Reads what the preview remembers; call once the data folder is known.
    void Restore();
    // Opens the preview when it was open as the program ended last time.
    void AfterFirstPaint();
    void SetShown(bool shown);
    bool IsShown() const;
    // The document or the title box changed: the page follows from the event loop, once for
    // all the changes made until then.
    void DocumentChanged();
    // Remembers whether and where the preview was open, and closes it.
    void Shutdown();

    std::string BuildPageText() const;
    PreviewWindow* Window() const { return window_; }

signals:
    void ShownChanged(bool shown);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::string SettingsPath() const;
    void MakeWindow();
    QRect MakeRoomBeside(QRect place);
    void WindowClosing();
    void Refresh();
    void DialogShown(QDialog* dialog);
    void DialogHidden(QDialog* dialog);
    void KeepUsable();

    AppState& state_;
    PortalSession& session_;
    Platform& platform_;
    QWidget* owner_;
    PreviewWindow* window_ = nullptr;
    PreviewSettings settings_;  // as it is now: the place is taken whenever the window closes
    PreviewSettings stored_;    // as the file holds it
    // Where the owner was put to make room, when it filled the screen before: it fills it again
    // when the preview closes, unless the user has placed it since.
    std::optional<QRect> ownerMadeRoom_;
    bool shuttingDown_ = false;
    bool refreshPending_ = false;
    QString shownText_;
    QUrl shownBase_;
    // Open dialogs, innermost last; those that offer working choices with them.
    std::vector<std::pair<QPointer<QDialog>, PageDraft*>> dialogs_;
    // The page is written anew at every change; its icons are drawn only when they change.
    mutable IconSheetMemo iconSheets_;
};

}  // namespace kiv
