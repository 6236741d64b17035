/*
 * Gives the layout editor's list entries icons that are drawn only when first painted and then
 * kept. Of looks up the link's site among the portal's stored icons. A site with a stored icon
 * gets one cached QIcon per site, rebuilt only when the stored bytes differ from the ones it was
 * made from. Any other link falls back to a monogram icon, shared by every link with the same
 * letters and hue. Each icon's engine keeps one pixmap for each side it has been asked for.
 */
#include "layout_editor/ListIcons.h"

#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <algorithm>
#include <functional>
#include <map>
#include <utility>

#include "gui/IconPictures.h"
#include "html/LinkIcon.h"

namespace kiv {
namespace {

// Draws its picture when first painted, at the size asked for, and keeps it.
class DrawnOnDemand : public QIconEngine {
public:
    using Draw = std::function<QPixmap(int side)>;
    explicit DrawnOnDemand(Draw draw) : draw_(std::move(draw)) {}

    // A request that is not square uses its smaller side, so a 16×20 request draws and keeps a
    // 16-pixel square.
    QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override {
        const int side = std::min(size.width(), size.height());
        QPixmap& drawn = drawn_[side];
        if (drawn.isNull()) drawn = draw_(side);
        return drawn;
    }
    // Asks for the rectangle scaled by the device pixel ratio, so a 16-pixel rect on a ratio-2
    // screen gets a 32-pixel picture, drawn into the rect.
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        painter->drawPixmap(rect, pixmap(rect.size() * painter->device()->devicePixelRatio(), mode, state));
    }
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        const int side = std::min(size.width(), size.height());
        return {side, side};
    }
    QIconEngine* clone() const override { return new DrawnOnDemand(*this); }
    // Reports itself as never null, so Qt treats the icon as present before anything has been
    // drawn.
    bool isNull() override { return false; }

private:
    Draw draw_;
    std::map<int, QPixmap> drawn_;
};

}  // namespace

// A stored icon Qt cannot decode draws nothing; the store's reader lets only PNG in.
QIcon ListIcons::Of(const Link& link) {
    const std::string site = SiteOf(link.Url);
    const auto stored = doc_.Icons.find(site);
    if (stored == doc_.Icons.end()) return OfMonogram(link);
    SiteIcon& cached = sites_[site];
    // Comparing the stored bytes catches an icon replaced in the portal; the new engine then draws
    // afresh.
    if (cached.png != stored->second) {
        cached.png = stored->second;
        // The lambda holds its own copy of the bytes.
        cached.icon = QIcon(new DrawnOnDemand([png = cached.png](int side) { return StoredIconPixmap(png, side); }));
    }
    return cached.icon;
}

QIcon ListIcons::OfMonogram(const Link& link) {
    const Monogram monogram = MonogramOf(link);
    // Keyed by letters and hue, so links with the same monogram share one icon and its drawn
    // pixmaps.
    QIcon& icon = monograms_[{monogram.Letters, monogram.Hue}];
    if (icon.isNull()) icon = QIcon(new DrawnOnDemand([monogram](int side) { return MonogramPixmap(monogram, side); }));
    return icon;
}

}  // namespace kiv
