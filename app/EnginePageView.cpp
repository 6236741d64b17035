// The preview's browser engine in a module of its own (lumora-portal-preview), loaded when the
// preview is first shown: Qt WebEngine and the browser under it cost nothing at the start of the
// program, nor at all for a user who never opens the preview.
#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QOpenGLContext>
#include <QPointF>
#include <QSurfaceFormat>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineView>
#include <optional>
#include <utility>

#include "app/PageView.h"

// Qt's own modules set the context that every other context shares; the engine reads it.
void qt_gl_set_global_share_context(QOpenGLContext* context);

namespace kiv {
namespace {

// The engine expects a context to share, which Qt makes at start only when asked before the
// program's first line (and then for every start). Made here instead, when the engine is
// loaded. Where no context can be created the engine renders in software all the same.
void ShareGraphicsContext() {
    if (QOpenGLContext::globalShareContext()) return;
    auto* context = new QOpenGLContext(QCoreApplication::instance());
    context->setFormat(QSurfaceFormat::defaultFormat());
    context->create();
    qt_gl_set_global_share_context(context);
}

// A page that never leaves the portal: links, forms and scripts that want another page hand its
// address to the user's browser. Only the page text the preview itself sets is loaded here.
class PortalPage : public QWebEnginePage {
public:
    PortalPage(QWebEngineProfile* profile, PageView& view, QObject* parent)
        : QWebEnginePage(profile, parent), view_(view) {}

    bool shown = false;  // the page text set last has finished loading

    // Once the page is shown, a link, a form or a script that moves the page (as a scripted
    // search box does) acts for the reader. While it loads, nothing does: the page is loaded
    // again at every change, and a page that moves itself would open the browser each time.
    void HandOn(const QUrl& url, NavigationType type) {
        const bool reloads = type == NavigationTypeReload || type == NavigationTypeBackForward;
        const bool pageOfItsOwn = url.scheme() == "data" || url.scheme() == "about";
        if (shown && !reloads && !pageOfItsOwn) view_.OpenAddress(url);
    }

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override {
        if (isMainFrame && type == NavigationTypeTyped) return true;  // ShowPage
        const bool byReader = type == NavigationTypeLinkClicked || type == NavigationTypeFormSubmitted;
        if (!isMainFrame && !byReader && type != NavigationTypeBackForward) return true;  // a frame's own content
        HandOn(url, type);
        return false;
    }

    // A link or script that opens a new window gets a page that hands its first address on the
    // same way and goes; nothing is shown.
    QWebEnginePage* createWindow(WebWindowType) override { return new WindowCatcher(*this); }

    // Not the page's own address: whatever is asked for goes where the page's links go.
    class WindowCatcher : public QWebEnginePage {
    public:
        explicit WindowCatcher(PortalPage& opener) : QWebEnginePage(opener.profile(), &opener), opener_(opener) {}

    protected:
        bool acceptNavigationRequest(const QUrl& url, NavigationType, bool) override {
            opener_.HandOn(url, NavigationTypeLinkClicked);
            deleteLater();
            return false;
        }

    private:
        PortalPage& opener_;
    };

private:
    PageView& view_;
};

// A page's content can replace the content of the page shown without loading a new document,
// which is quicker by far and leaves the scroll position as it is; not where either page holds
// a script (a shown script's timers outlive its text, and a script put in this way would not
// run) or where the document type, which sets how the page is laid out, differs.
bool CanReplaceContent(const QString& shown, const QString& next) {
    const auto firstLine = [](const QString& html) { return QStringView(html).left(html.indexOf('\n')); };
    return firstLine(shown) == firstLine(next) && !shown.contains("<script", Qt::CaseInsensitive) &&
           !next.contains("<script", Qt::CaseInsensitive);
}

class EnginePageView : public PageView {
public:
    explicit EnginePageView(QWidget* parent)
        : view_(new QWebEngineView(parent)),
          profile_(new QWebEngineProfile(view_)),  // without a name: nothing of it is stored
          page_(new PortalPage(profile_, *this, view_)) {
        view_->setPage(page_);
        view_->setContextMenuPolicy(Qt::NoContextMenu);  // its Back, Reload and Save act on the engine's copy
        // A load that a newer page text cut short finishes too, unsuccessfully.
        QObject::connect(page_, &QWebEnginePage::loadFinished, page_, [this](bool ok) {
            if (!ok) return;
            page_->shown = true;
            Restore();
        });
        QObject::connect(
            page_, &QWebEnginePage::renderProcessTerminated, page_,
            [this](QWebEnginePage::RenderProcessTerminationStatus status, int code) {
                page_->shown = false;  // the next page starts a new process
                if (status == QWebEnginePage::NormalTerminationStatus) return;
                EngineStopped(QString("The browser engine's page process ended (exit code %1).").arg(code));
            });
    }

    ~EnginePageView() override {
        delete page_;  // before its profile
        delete view_;
    }

    QWidget* Widget() override { return view_; }

    void ShowPage(const QString& html, const QUrl& baseUrl) override {
        next_ = {html, baseUrl};
        if (!replacing_) ShowNext();  // else the newest text follows once the engine is done
    }

    void ReadPage(std::function<void(const QString&)> receive) override { page_->toHtml(std::move(receive)); }

private:
    void Restore() {
        const QString scroll = QString("window.scrollTo(%1, %2);").arg(keptScroll_.x()).arg(keptScroll_.y());
        page_->runJavaScript(scroll, QWebEngineScript::ApplicationWorld, [this](const QVariant&) { PageShown(); });
    }

    void ShowNext() {
        const auto [html, baseUrl] = *std::exchange(next_, std::nullopt);
        const bool replace = page_->shown && baseUrl == shownBase_ && CanReplaceContent(shownHtml_, html);
        shownHtml_ = html;
        shownBase_ = baseUrl;
        if (replace) {
            ReplaceContent(html);
            return;
        }
        // While a page is loading its scroll position is the top: keep the reader's.
        if (page_->shown) keptScroll_ = page_->scrollPosition();
        page_->shown = false;
        page_->setHtml(html, baseUrl);
    }

    // Changes made faster than the engine shows them are not queued up behind each other: the
    // newest waits, and the ones it overtook are dropped.
    void ReplaceContent(const QString& html) {
        const QString content =
            html.startsWith("<!DOCTYPE", Qt::CaseInsensitive) ? html.mid(html.indexOf('>') + 1) : html;
        const QByteArray text = QJsonDocument(QJsonArray{content}).toJson(QJsonDocument::Compact);  // ["..."]
        replacing_ = true;
        // Reading a height lays the page out before the answer comes: shown means laid out.
        page_->runJavaScript("document.documentElement.innerHTML = " + QString::fromUtf8(text) +
                                 "[0]; document.documentElement.offsetHeight;",
                             QWebEngineScript::ApplicationWorld, [this](const QVariant&) {
                                 replacing_ = false;
                                 if (next_) ShowNext();
                                 else PageShown();
                             });
    }

    QWebEngineView* view_;
    QWebEngineProfile* profile_;
    PortalPage* page_;
    QPointF keptScroll_;
    QString shownHtml_;
    QUrl shownBase_;
    std::optional<std::pair<QString, QUrl>> next_;  // page text and base not yet handed to the engine
    bool replacing_ = false;
};

}  // namespace
}  // namespace kiv

extern "C" Q_DECL_EXPORT kiv::PageView* kiv_make_page_view(QWidget* parent) {
    kiv::ShareGraphicsContext();
    return new kiv::EnginePageView(parent);
}
