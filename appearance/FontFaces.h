#pragma once

#include <QStringList>

namespace kiv {

// Whether a label can be given this face. The five built-in faces always can: where one is not
// installed, the closest installed face stands in for it, as it does on the page.
bool CanSetFace(const QString& name);

// The face names installed for the screen, each once and in alphabetical order, without the
// foundry Qt adds where two foundries offer the same family ("Nimbus Sans [urw]"): the page
// names the family only.
QStringList InstalledFaces();

// The same for a given list of family names.
QStringList FacesOf(const QStringList& families);

}  // namespace kiv
