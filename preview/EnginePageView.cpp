// The preview's browser engine in a module of its own (lumora-portal-preview), loaded when the
// preview is first shown: Qt WebEngine and the browser under it cost nothing at the start of the
// program, nor at all for a user who never opens the preview.
#include <QtGui/qguiapplication_platform.h>
#include <unistd.h>
#include <xcb/xcb.h>
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QOpenGLContext>
#include <QPointF>
#include <QQuickWindow>
#include <QSurfaceFormat>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineView>
#include <optional>
#include <utility>
#include <vector>

#include "preview/PageView.h"

// Qt's own modules set the context that every other context shares; the engine reads it.
void qt_gl_set_global_share_context(QOpenGLContext* context);

namespace kiv {
namespace {

bool ServerHasExtension(xcb_connection_t* connection, const char* name) {
    const auto cookie = xcb_query_extension(connection, uint16_t(qstrlen(name)), name);
    xcb_query_extension_reply_t* reply = xcb_query_extension_reply(connection, cookie, nullptr);
    const bool present = reply && reply->present;
    free(reply);
    return present;
}

// Whether the windows are drawn by a graphics device. Where they are not (no device, a virtual or
// remote X server, the offscreen platform), OpenGL is Mesa's software renderer: its shader
// compiler costs more than drawing the page in software at the start and at every change.
// Asked of the window system, not of OpenGL, which would load that renderer to answer.
bool HasGraphicsDevice() {
    if (qEnvironmentVariableIntValue("LIBGL_ALWAYS_SOFTWARE")) return false;
    const bool device =
        !QDir("/dev/dri").entryList({"renderD*"}, QDir::System).isEmpty() || access("/dev/nvidia0", R_OK | W_OK) == 0;
    const QString platform = QGuiApplication::platformName();
    if (!device || (platform != "xcb" && !platform.startsWith("wayland"))) return false;
    if (platform != "xcb") return true;
    // An X server draws with the device when it lets its clients render directly.
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    return connection && (ServerHasExtension(connection, "DRI3") || ServerHasExtension(connection, "DRI2") ||
                          ServerHasExtension(connection, "NV-GLX"));
}

// Environment variables that Qt and the engine read while the first view is made, taken back
// once it is made: programs started from the editor (the user's browser) do not inherit them.
class EngineEnvironment {
public:
    EngineEnvironment() = default;
    EngineEnvironment(const EngineEnvironment&) = delete;
    EngineEnvironment& operator=(const EngineEnvironment&) = delete;
    ~EngineEnvironment() {
        for (const auto& [name, value] : saved_)
            if (value) qputenv(name, *value);
            else qunsetenv(name);
    }

    void Set(const char* name, const QByteArray& value) {
        saved_.emplace_back(name, qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt);
        qputenv(name, value);
    }

private:
    std::vector<std::pair<const char*, std::optional<QByteArray>>> saved_;
};

// Chooses how the page reaches the screen, before the engine's first view exists. With a
// graphics device the engine composes with OpenGL in a context shared with Qt's, which Qt makes
// at start only when asked before the program's first line (and then for every start): made
// here instead. Without one, Qt Quick (which the view is made of) and the browser both draw in
// software, and no OpenGL is loaded at all. A Qt Quick backend the user chose is kept.
void ChooseGraphics(EngineEnvironment& environment) {
    if (QOpenGLContext::globalShareContext()) return;  // chosen for the first view
    const QByteArray chosenByUser = qgetenv("QT_QUICK_BACKEND");
    const bool software = chosenByUser.isEmpty() ? !HasGraphicsDevice() : chosenByUser == "software";
    auto* context = new QOpenGLContext(QCoreApplication::instance());
    context->setFormat(QSurfaceFormat::defaultFormat());
    // The engine (6.4) reads the shared context's format even when it draws without OpenGL; a
    // context that is never created answers it and loads nothing.
    qt_gl_set_global_share_context(context);
    if (!software) {
        context->create();  // where it cannot be, the engine draws in software all the same
        return;
    }
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    // The engine asks the X connection whether OpenGL can run on threads, which Qt answers by
    // making a context; with no OpenGL for the connection it makes none. Read when first asked,
    // as the first view is made.
    if (!qEnvironmentVariableIsSet("QT_XCB_GL_INTEGRATION")) environment.Set("QT_XCB_GL_INTEGRATION", "none");
    const QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    if (!flags.contains("--disable-gpu"))
        environment.Set("QTWEBENGINE_CHROMIUM_FLAGS", (flags + " --disable-gpu").trimmed());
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

// A page can be patched into the page shown without loading a new document: only what differs
// changes, so the engine lays out and paints only that, and the scroll position stays. Not where
// either page holds a script (a shown script's timers outlive its text, and a script put in this
// way would not run) or a noscript (read as text where scripts run, as markup in a page that is
// only parsed), or where the document type, which sets how the page is laid out, differs.
bool CanPatch(const QString& shown, const QString& next) {
    const auto firstLine = [](const QString& html) { return QStringView(html).left(html.indexOf('\n')); };
    const auto scripted = [](const QString& html) {
        return html.contains("<script", Qt::CaseInsensitive) || html.contains("<noscript", Qt::CaseInsensitive);
    };
    return firstLine(shown) == firstLine(next) && !scripted(shown) && !scripted(next);
}

// Parses the new page as the engine would load it and walks it beside the page shown: text and
// attributes that differ are set, elements of another kind are replaced, what is left over is
// added or removed. The page shown ends as the same tree a fresh load of the new page makes.
// Reading a height at the end lays the page out before the answer comes: shown means laid out.
constexpr const char* PatchScript = R"(
(function (html) {
  var next = new DOMParser().parseFromString(html, 'text/html');
  function sameKind(a, b) { return a.nodeType === b.nodeType && a.nodeName === b.nodeName; }
  function takeAttributes(to, from) {
    for (var i = to.attributes.length - 1; i >= 0; --i)
      if (!from.hasAttribute(to.attributes[i].name)) to.removeAttribute(to.attributes[i].name);
    for (var j = 0; j < from.attributes.length; ++j) {
      var attribute = from.attributes[j];
      if (to.getAttribute(attribute.name) !== attribute.value) to.setAttribute(attribute.name, attribute.value);
    }
  }
  function patch(to, from) {
    if (to.nodeType !== Node.ELEMENT_NODE) {
      if (to.nodeValue !== from.nodeValue) to.nodeValue = from.nodeValue;
      return;
    }
    takeAttributes(to, from);
    var child = to.firstChild;
    for (var source = from.firstChild; source; source = source.nextSibling) {
      if (child && sameKind(child, source) && child.nodeName !== 'TEMPLATE') {
        patch(child, source);
        child = child.nextSibling;
        continue;
      }
      to.insertBefore(document.importNode(source, true), child);
      if (child) {
        var replaced = child;
        child = child.nextSibling;
        to.removeChild(replaced);
      }
    }
    while (child) {
      var extra = child;
      child = child.nextSibling;
      to.removeChild(extra);
    }
  }
  patch(document.documentElement, next.documentElement);
  return document.documentElement.offsetHeight;
})
)";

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
        if (!patching_) ShowNext();  // else the newest text follows once the engine is done
    }

    void ReadPage(std::function<void(const QString&)> receive) override { page_->toHtml(std::move(receive)); }
    int Loads() const override { return loads_; }

private:
    void Restore() {
        const QString scroll = QString("window.scrollTo(%1, %2);").arg(keptScroll_.x()).arg(keptScroll_.y());
        page_->runJavaScript(scroll, QWebEngineScript::ApplicationWorld, [this](const QVariant&) { PageShown(); });
    }

    void ShowNext() {
        const auto [html, baseUrl] = *std::exchange(next_, std::nullopt);
        const bool patch = page_->shown && baseUrl == shownBase_ && CanPatch(shownHtml_, html);
        shownHtml_ = html;
        shownBase_ = baseUrl;
        if (patch) {
            Patch(html);
            return;
        }
        // While a page is loading its scroll position is the top: keep the reader's.
        if (page_->shown) keptScroll_ = page_->scrollPosition();
        page_->shown = false;
        ++loads_;
        page_->setHtml(html, baseUrl);
    }

    // Changes made faster than the engine shows them are not queued up behind each other: the
    // newest waits, and the ones it overtook are dropped.
    void Patch(const QString& html) {
        const QByteArray text = QJsonDocument(QJsonArray{html}).toJson(QJsonDocument::Compact);  // ["..."]
        patching_ = true;
        page_->runJavaScript(PatchScript + ("(" + QString::fromUtf8(text) + "[0]);"),
                             QWebEngineScript::ApplicationWorld, [this](const QVariant&) {
                                 patching_ = false;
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
    bool patching_ = false;
    int loads_ = 0;
};

}  // namespace
}  // namespace kiv

extern "C" Q_DECL_EXPORT kiv::PageView* kiv_make_page_view(QWidget* parent) {
    kiv::EngineEnvironment environment;
    kiv::ChooseGraphics(environment);
    return new kiv::EnginePageView(parent);
}
