#include "appearance/FontFaces.h"

#include <QFontDatabase>

#include "app/QtText.h"
#include "appearance/FontTables.h"

namespace kiv {

bool CanSetFace(const QString& name) {
    return IsBuiltInFaceName(FromQt(name)) || QFontDatabase::hasFamily(name);
}

QStringList InstalledFaces() {
    QStringList faces;
    for (const QString& family : QFontDatabase::families()) {
        if (QFontDatabase::isPrivateFamily(family)) continue;
        const qsizetype foundry = family.indexOf(" [");
        const QString face = foundry > 0 ? family.left(foundry) : family;
        if (!faces.contains(face)) faces << face;
    }
    faces.sort(Qt::CaseInsensitive);
    return faces;
}

}  // namespace kiv
