#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <string>

#include "portal/SiteIcons.h"

namespace kiv::testing {

// A stored icon of one colour, as the portal keeps icons: a PNG of IconSide pixels square.
inline std::string FilledIconPng(const QColor& color) {
    QImage image(IconSide, IconSide, QImage::Format_ARGB32);
    image.fill(color);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png.toStdString();
}

}  // namespace kiv::testing
