#pragma once

#include <QPixmap>
#include <QSize>

namespace kiv {

inline constexpr int LogoFrameCount = 6;

// The maker's logo as the main window animates it after start: frame 0 is the whole logo,
// frames 1 to 5 turn its emblem and fade it into the background.
QPixmap DrawLogoFrame(int frame, QSize size);

// The emblem alone, for the window icon.
QPixmap DrawLogoEmblem(int side);

}  // namespace kiv
