#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QRect>
#include <QScreen>
#include <QStringList>
#include <QTimer>
#include <functional>

namespace kiv::bench {

// The pixels of a part of the screen as the window server holds them: what has been painted and
// flushed, not what a program meant to paint. Reduced to a hash, so a look costs one read-back.
inline size_t ScreenHash(const QRect& area) {
    const QImage image =
        QGuiApplication::primaryScreen()->grabWindow(0, area.x(), area.y(), area.width(), area.height()).toImage();
    return qHashBits(image.constBits(), size_t(image.sizeInBytes()));
}

// Runs the event loop, looking at the area after every turn (at most every 2 ms, at least every
// 5 ms), until `finished` holds and the area has stayed as it is for `quietMs`. What the user
// sees is the last picture; the time on `clock` is when it first appeared. A look is a round
// trip to the window server, which answers after the paints sent before it.
inline double UntilOnScreen(const std::function<QRect()>& area, const QElapsedTimer& clock,
                            const std::function<bool()>& finished, double quietMs = 400) {
    QTimer wake;
    wake.start(5);
    size_t last = ScreenHash(area());
    double since = clock.nsecsElapsed() / 1e6;
    double lastLook = since;
    for (;;) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        const double now = clock.nsecsElapsed() / 1e6;
        if (now - lastLook < 2) continue;
        lastLook = now;
        const size_t hash = ScreenHash(area());
        if (hash != last) {
            last = hash;
            since = now;
        } else if (now - since >= quietMs && finished()) {
            return since;
        }
    }
}

// Software OpenGL libraries mapped into this process: Mesa's software drivers and the LLVM they
// compile shaders with.
inline QStringList SoftwareGlMapped() {
    QFile maps("/proc/self/maps");
    QStringList found;
    if (!maps.open(QIODevice::ReadOnly)) return found;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const QString path = QString::fromUtf8(line.mid(line.indexOf('/')));
        const QString name = path.section('/', -1);
        const bool software = name.startsWith("libLLVM") || name.startsWith("swrast_dri") ||
                              name.startsWith("kms_swrast") || name.contains("llvmpipe");
        if (line.contains('/') && software && !found.contains(name)) found << name;
    }
    return found;
}

}  // namespace kiv::bench
