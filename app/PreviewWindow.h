#pragma once

#include <QString>
#include <QUrl>
#include <QWidget>
#include <memory>

#include "app/PageView.h"

class QCheckBox;
class QLabel;
class QStackedLayout;

namespace kiv {

// The preview window: the page as the browser engine shows it, at the window's width or at a
// phone's. The engine comes from the module lumora-portal-preview, loaded when the window is
// made; where it cannot be loaded or stops, the window says why in words instead.
class PreviewWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr int PhoneWidth = 390;

    explicit PreviewWindow(QWidget* owner = nullptr);
    ~PreviewWindow() override;

    // Shows the page text; the page's relative addresses are taken from baseUrl.
    void ShowPage(const QString& html, const QUrl& baseUrl);
    void SetPhone(bool phone);
    bool IsPhone() const;

    // The engine's view; nullptr when the engine could not be loaded.
    PageView* View() { return view_.get(); }
    // What the window says instead of the page; empty while it shows the page.
    QString Message() const;

    QCheckBox* chkPhone;

private:
    void LoadEngine();
    void FitWidth(bool phone);
    void ShowMessage(const QString& text);

    std::unique_ptr<PageView> view_;
    QWidget* pageArea_;
    QLabel* message_;
    QStackedLayout* stack_;
};

}  // namespace kiv
