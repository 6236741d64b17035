/*
 * Turns a picture file the user picks into the stored icon, a PNG of IconSide by IconSide, and
 * draws stored icons and monogram chips as pixmaps. ReadIconFile checks, in order, that the file
 * opens, its byte size, whether it is SVG, whether Qt can read it and the size its header
 * declares. Only then does it decode with LargestImage and fit the result with StoredIconPng.
 * Every refusal is worded by Refusal and ends by saying the icon is unchanged.
 */
#include "gui/IconPictures.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <algorithm>

#include "base/TextFile.h"
#include "gui/QtText.h"
#include "html/LinkIcon.h"
#include "html/Palette.h"
#include "icons/IconLimits.h"
#include "portal/SiteIcons.h"

namespace kiv {
namespace {

constexpr const char* Unchanged = "The icon stays as it was.";

std::string Refusal(const std::string& path, const std::string& reason) {
    // Gives "Cannot use <path> as an icon: <reason>", then a blank line from the two CRLFs, then
    // the Unchanged sentence.
    return "Cannot use " + path + " as an icon: " + reason + std::string(CRLF) + CRLF + Unchanged;
}

// Qt's readers here know no SVG; an SVG file would only be called "not a picture", which
// would puzzle the user who sees it drawn everywhere else.
bool IsSvg(const QString& path, const QByteArray& bytes) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == "svg" || suffix == "svgz") return true;
    // Trimming lets leading whitespace pass; an XML prolog counts only if "<svg" appears within
    // the first 512 bytes.
    const QByteArray start = bytes.left(512).trimmed();
    return start.startsWith("<svg") || (start.startsWith("<?xml") && start.contains("<svg"));
}

// Of the pictures in the file (an ICO holds several sizes), the largest.
QImage LargestImage(QImageReader& reader) {
    QImage best;
    // The floor of 1 makes sure a reader that reports no image count still reads its first
    // picture.
    const int count = std::max(reader.imageCount(), 1);
    for (int i = 0; i < count; ++i) {
        // The first picture is already current, so the reader jumps only for later ones.
        if (i > 0 && !reader.jumpToImage(i)) break;
        const QSize size = reader.size();
        // An oversized entry of an ICO is skipped so that its smaller sizes can still be used.
        if (size.width() > MaxIconSide || size.height() > MaxIconSide) continue;
        QImage image;
        // Pictures are compared by area, and a tie keeps the earlier one; the null start is 0×0,
        // so the first picture read replaces it.
        if (reader.read(&image) && image.width() * image.height() > best.width() * best.height()) best = image;
    }
    return best;
}

QColor QtColor(const Color& color) { return QColor(color.Red, color.Green, color.Blue); }

}  // namespace

std::string StoredIconPng(const QImage& image) {
    QImage square(IconSide, IconSide, QImage::Format_ARGB32);
    square.fill(Qt::transparent);
    // With side S, a 200×100 picture fits to S by S/2 and is drawn at (0, S/4), leaving
    // transparent bands above and below.
    const QImage fitted = image.scaled(IconSide, IconSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // The temporary painter ends at the end of this statement, so painting is finished before the
    // save below.
    QPainter(&square).drawImage((IconSide - fitted.width()) / 2, (IconSide - fitted.height()) / 2, fitted);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    square.save(&buffer, "PNG");
    return png.toStdString();
}

std::optional<std::string> ReadIconFile(const std::string& path, std::string& why) {
    const QString name = ToQt(path);
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly)) {
        why = Refusal(path, FromQt(file.errorString()) + ".");
        return std::nullopt;
    }
    // The byte size is checked before readAll, so an oversized file is never loaded into memory.
    if (static_cast<size_t>(file.size()) > MaxIconBytes) {
        why = Refusal(path, "it holds " + std::to_string(file.size() / 1024) + " KB, and an icon file may hold " +
                                std::to_string(MaxIconBytes / 1024) + " KB at most.");
        return std::nullopt;
    }
    QByteArray bytes = file.readAll();
    // This runs before the Qt reader so that an SVG gets its own message instead of "not a
    // picture".
    if (IsSvg(name, bytes)) {
        why = Refusal(path,
                      "it is an SVG drawing, which the editor cannot read. Save it as a PNG picture and "
                      "choose that.");
        return std::nullopt;
    }
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer);
    if (!reader.canRead()) {
        why = Refusal(path, "it is not a picture the editor can read (PNG, ICO, GIF, JPEG or BMP).");
        return std::nullopt;
    }
    // The size comes from the header before decoding, so an oversized picture is refused without
    // being decoded.
    const QSize declared = reader.size();
    if (declared.width() > MaxIconSide || declared.height() > MaxIconSide) {
        why = Refusal(path, "it is " + std::to_string(declared.width()) + "×" + std::to_string(declared.height()) +
                                " pixels, and an icon may have " + std::to_string(MaxIconSide) + "×" +
                                std::to_string(MaxIconSide) + " at most.");
        return std::nullopt;
    }
    const QImage image = LargestImage(reader);
    // This is null when every entry was over the limit or failed to decode.
    if (image.isNull()) {
        why = Refusal(path, "the picture in it is damaged (" + FromQt(reader.errorString()) + ").");
        return std::nullopt;
    }
    return StoredIconPng(image);
}

QPixmap StoredIconPixmap(const std::string& png, int side) {
    QImage image;
    // If the bytes do not decode as PNG, a null pixmap is returned.
    if (!image.loadFromData(QByteArray::fromRawData(png.data(), qsizetype(png.size())), "PNG")) return {};
    return QPixmap::fromImage(image.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

QPixmap MonogramPixmap(const Monogram& monogram, int side) {
    const ChipColors colors = MonogramColors(monogram.Hue, false);
    QPixmap chip(side, side);
    chip.fill(Qt::transparent);
    QPainter painter(&chip);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QtColor(colors.Background));
    // A side of 20 gives a radius of 6.
    const qreal radius = side * 0.3;  // the page's 6 px on its 20 px chip
    painter.drawRoundedRect(QRectF(0, 0, side, side), radius, radius);
    QFont font = painter.font();
    font.setBold(true);
    // The floor of 7 applies to small chips: a side of 10 would give 5 and is raised to 7.
    font.setPixelSize(std::max(side / 2, 7));  // the page's 10 px letters on its 20 px chip
    // Two wide letters ("WM") are made smaller to keep clear of the chip's edges.
    const QString letters = ToQt(monogram.Letters);
    const qreal room = side * 0.8, width = QFontMetricsF(font).horizontalAdvance(letters);
    // With side 20, room is 16 at a 10 px font; letters measuring 20 shrink to 10·16/20 = 8 px,
    // but never below 6.
    if (width > room) font.setPixelSize(std::max(int(font.pixelSize() * room / width), 6));
    painter.setFont(font);
    painter.setPen(QtColor(colors.Letters));
    painter.drawText(QRect(0, 0, side, side), Qt::AlignCenter, letters);
    return chip;
}

}  // namespace kiv
