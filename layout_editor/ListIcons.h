#pragma once

#include <QIcon>
#include <map>
#include <string>
#include <utility>

#include "portal/PortalDocument.h"

namespace kiv {

// The small icons of the layout editor's lists: a link's site icon from the portal, else its
// monogram. Each site's icon is decoded once and each monogram drawn once, when a list first
// shows them, and again only when the portal's icon for the site changes.
class ListIcons {
public:
    static constexpr int Side = 16;

    explicit ListIcons(const PortalDocument& doc) : doc_(doc) {}
    QIcon Of(const Link& link);

private:
    QIcon OfMonogram(const Link& link);

    struct SiteIcon {
        std::string png;  // the stored icon this was decoded from
        QIcon icon;
    };
    const PortalDocument& doc_;
    std::map<std::string, SiteIcon> sites_;
    std::map<std::pair<std::string, int>, QIcon> monograms_;
};

}  // namespace kiv
