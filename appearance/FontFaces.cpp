#include "appearance/FontFaces.h"

#include <QFontDatabase>
#include <QSet>
#include <algorithm>
#include <utility>
#include <vector>

#include "app/QtText.h"
#include "appearance/FontTables.h"

namespace kiv {

bool CanSetFace(const QString& name) {
    return IsBuiltInFaceName(FromQt(name)) || QFontDatabase::hasFamily(name);
}

// A machine may have thousands of families: no search through the list for repeats, and
// each name is folded to one letter case once, not at every comparison of the sort.
QStringList FacesOf(const QStringList& families) {
    std::vector<std::pair<QString, QString>> folded;  // the name in one letter case, the name
    folded.reserve(size_t(families.size()));
    QSet<QString> seen;
    seen.reserve(families.size());
    for (const QString& family : families) {
        const qsizetype foundry = family.indexOf(" [");
        const QString face = foundry > 0 ? family.left(foundry) : family;
        if (seen.contains(face)) continue;
        seen.insert(face);
        folded.emplace_back(Folded(face), face);
    }
    std::sort(folded.begin(), folded.end());
    QStringList faces;
    faces.reserve(qsizetype(folded.size()));
    for (const auto& [key, face] : folded) faces << face;
    return faces;
}

QStringList InstalledFaces() {
    QStringList families = QFontDatabase::families();
    families.removeIf([](const QString& family) { return QFontDatabase::isPrivateFamily(family); });
    return FacesOf(families);
}

}  // namespace kiv
