#include "appearance/FontFaces.h"

#include <QFontDatabase>
#include <algorithm>

#include "gui/QtText.h"
#include "portal/FontTables.h"

namespace kiv {

bool CanSetFace(const QString& name) { return IsBuiltInFaceName(FromQt(name)) || QFontDatabase::hasFamily(name); }

// A machine may have thousands of families. The font database gives them in alphabetical order
// already, each family's foundries together: the sort is skipped when that order holds, and a
// repeated face, then next to itself, is dropped without a search.
QStringList FacesOf(const QStringList& families) {
    QStringList faces;
    faces.reserve(families.size());
    for (const QString& family : families) {
        const qsizetype foundry = family.indexOf(QLatin1String(" ["));
        faces << (foundry > 0 ? family.left(foundry) : family);
    }
    const auto alphabetical = [](const QString& a, const QString& b) {
        const int byLetters = a.compare(b, Qt::CaseInsensitive);
        return byLetters != 0 ? byLetters < 0 : a < b;
    };
    if (!std::is_sorted(faces.cbegin(), faces.cend(), alphabetical))
        std::sort(faces.begin(), faces.end(), alphabetical);
    faces.erase(std::unique(faces.begin(), faces.end()), faces.end());
    return faces;
}

QStringList InstalledFaces() {
    QStringList families = QFontDatabase::families();
    families.removeIf([](const QString& family) { return QFontDatabase::isPrivateFamily(family); });
    return FacesOf(families);
}

}  // namespace kiv
