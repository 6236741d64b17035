#include "appearance/FontFaces.h"

#include <QFontDatabase>
#include <QSet>

#include "app/QtText.h"
#include "appearance/FontTables.h"

namespace kiv {

bool CanSetFace(const QString& name) {
    return IsBuiltInFaceName(FromQt(name)) || QFontDatabase::hasFamily(name);
}

QStringList FacesOf(const QStringList& families) {
    QStringList faces;
    faces.reserve(families.size());
    QSet<QString> seen;  // a machine may have thousands of families: no search through the list
    seen.reserve(families.size());
    for (const QString& family : families) {
        const qsizetype foundry = family.indexOf(" [");
        const QString face = foundry > 0 ? family.left(foundry) : family;
        if (seen.contains(face)) continue;
        seen.insert(face);
        faces << face;
    }
    faces.sort(Qt::CaseInsensitive);
    return faces;
}

QStringList InstalledFaces() {
    QStringList families = QFontDatabase::families();
    families.removeIf([](const QString& family) { return QFontDatabase::isPrivateFamily(family); });
    return FacesOf(families);
}

}  // namespace kiv
