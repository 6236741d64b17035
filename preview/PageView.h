#pragma once

#include <QString>
#include <QUrl>
#include <functional>

class QWidget;

namespace kiv {

// The browser engine's part of the preview. The module lumora-portal-preview makes it, so the
// engine and the libraries under it are loaded only when the preview is first shown.
class PageView {
public:
    virtual ~PageView() = default;

    virtual QWidget* Widget() = 0;
    // Shows the page text as a browser shows the page at baseUrl; the reader's scroll position
    // stays where it was.
    virtual void ShowPage(const QString& html, const QUrl& baseUrl) = 0;
    // The page as the engine holds it now, handed to `receive` later.
    virtual void ReadPage(std::function<void(const QString&)> receive) = 0;
    // Documents loaded anew so far; a page patched into the one shown is not one.
    virtual int Loads() const = 0;

    // A link, a form or a script wants another page: it goes to the user's browser, never here.
    std::function<void(const QUrl&)> OpenAddress = [](const QUrl&) {};
    // A page has been shown at its kept scroll position.
    std::function<void()> PageShown = [] {};
    // The engine's process for the page ended; the text says why.
    std::function<void(const QString& why)> EngineStopped = [](const QString&) {};
};

// The module's one entry point: a new view with the given owner.
using MakePageView = PageView* (*)(QWidget* parent);
inline constexpr const char* MakePageViewSymbol = "kiv_make_page_view";

}  // namespace kiv
