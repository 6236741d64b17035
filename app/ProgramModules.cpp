/*
 * Finds the exported function symbol in the module file fileName, trying the program's own folder
 * and then ../lib/lumora-portal beside it. It returns nullptr when neither folder has a loadable
 * module with that symbol, and then why holds the reason.
 */
#include "app/ProgramModules.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QStringList>

namespace kiv {

QFunctionPointer ResolveModuleSymbol(const QString& fileName, const char* symbol, QString& why) {
    const QString programFolder = QCoreApplication::applicationDirPath();
    const QStringList folders{programFolder, QDir::cleanPath(programFolder + "/../lib/lumora-portal")};
    // This message stays only if neither folder has the file. A file that exists but fails
    // replaces it with that load error, and a later folder without the file keeps it.
    why = fileName + " is in neither " + folders.join(" nor ") + ".";
    for (const QString& folder : folders) {
        const QString file = folder + "/" + fileName;
        if (!QFileInfo::exists(file)) continue;
        QLibrary module(file);
        // The QLibrary object going out of scope does not unload the module, so the returned
        // pointer stays callable.
        if (const QFunctionPointer found = module.resolve(symbol)) return found;
        why = module.errorString();  // the module's own libraries are missing, most likely
    }
    return nullptr;
}

}  // namespace kiv
