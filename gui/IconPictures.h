#pragma once

#include <QPixmap>
#include <optional>
#include <string>

class QImage;

namespace kiv {

struct Monogram;

// Icons as the windows handle them. They are decoded with Qt's own image readers: the site icon
// library would load its SVG renderer and image libraries with the editor.

// A picture fitted into the middle of a clear IconSide square, as PNG: the form the portal keeps.
std::string StoredIconPng(const QImage& image);

// The picture in a file the user chose, as the portal keeps it. A file that is no picture Qt
// reads (PNG, ICO, GIF, JPEG, BMP), an SVG drawing, one too big or damaged gives nothing and
// `why`, a message that names the file.
std::optional<std::string> ReadIconFile(const std::string& path, std::string& why);

// A stored icon drawn side pixels square; a null pixmap when it cannot be decoded.
QPixmap StoredIconPixmap(const std::string& png, int side);

// A monogram as the page draws it in light mode: its letters on a rounded chip of its hue.
QPixmap MonogramPixmap(const Monogram& monogram, int side);

}  // namespace kiv
