#pragma once

#include <QString>
#include <QUrl>
#include <QWidget>
#include <memory>

#include "preview/PageView.h"

class QCheckBox;
class QLabel;
class QStackedLayout;

namespace kiv {

class Platform;

// The preview window: the page as the browser engine shows it, at the window's width or at a
// phone's, light or as a browser set to dark mode shows it. The engine comes from the module
// lumora-portal-preview, loaded when the window is made; until it shows the page, and where it
// cannot be loaded or stops, the window says so in words instead. A tool window of its owner:
// it stays in front of it and does not take the focus from it when shown.
class PreviewWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr int PhoneWidth = 390;

    PreviewWindow(Platform& platform, QWidget* owner);
    ~PreviewWindow() override;

    // Shows the page text; the page's relative addresses are taken from baseUrl.
    void ShowPage(const QString& html, const QUrl& baseUrl);
    void SetPhone(bool phone);
    bool IsPhone() const;
    void SetDark(bool dark);
    bool IsDark() const;

    // The engine's view; nullptr when the engine could not be loaded.
    PageView* View() { return view_.get(); }
    // What the window says instead of the page; empty while it shows the page.
    QString Message() const;

    QCheckBox* chkPhone;
    QCheckBox* chkDark;

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void LoadEngine();
    void FitWidth(bool phone);
    void ShowMessage(const QString& text);

    Platform& platform_;
    std::unique_ptr<PageView> view_;
    QWidget* pageArea_;
    QLabel* message_;
    QStackedLayout* stack_;
};

}  // namespace kiv
