/*
 * Reports which optional modules this build made, and finds a symbol in a module file. It searches
 * the program's folder first, then ../lib/lumora-portal beside it.
 */
#include "gui/ProgramModules.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QStringList>

namespace kiv {

bool SoundBuiltIn() { return KIV_SOUND_BUILT; }
bool PreviewBuiltIn() { return KIV_PREVIEW_BUILT; }

QFunctionPointer ResolveModuleSymbol(const QString& fileName, const char* symbol, QString& why) {
    // Only the sound and preview modules are checked against the build; any other name goes
    // straight to the search.
    if ((fileName == SoundModule && !SoundBuiltIn()) || (fileName == PreviewModule && !PreviewBuiltIn())) {
        why = fileName + " is not built into this program.";
        return nullptr;
    }
    const QString programFolder = QCoreApplication::applicationDirPath();
    const QStringList folders{programFolder, QDir::cleanPath(programFolder + "/../lib/lumora-portal")};
    // This is the reason when no folder holds the file. A file that exists but lacks the symbol
    // replaces it with the loader's error.
    why = fileName + " is in neither " + folders.join(" nor ") + ".";
    for (const QString& folder : folders) {
        const QString file = folder + "/" + fileName;
        if (!QFileInfo::exists(file)) continue;
        // The resolved pointer outlives this object, because QLibrary's destructor does not unload
        // the library.
        QLibrary module(file);
        if (const QFunctionPointer found = module.resolve(symbol)) return found;
        why = module.errorString();  // the module's own libraries are missing, most likely
    }
    return nullptr;
}

}  // namespace kiv
