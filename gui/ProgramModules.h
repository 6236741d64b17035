#pragma once

#include <QFunctionPointer>
#include <QString>

namespace kiv {

// The program's own modules (the start sound, the preview's browser engine, fetching site icons) are loaded only when
// first needed. They lie beside the program in a build and in lib/lumora-portal when installed.
// Gives `symbol` of the module `fileName` from the first of those folders that has it; null when
// none does, with the reason in `why`.
QFunctionPointer ResolveModuleSymbol(const QString& fileName, const char* symbol, QString& why);

// Whether this build made the module at all (-DKIV_SOUND=OFF or -DKIV_PREVIEW=OFF leave one out).
bool SoundBuiltIn();
bool PreviewBuiltIn();

inline constexpr char SoundModule[] = "liblumora-portal-sound.so";
inline constexpr char PreviewModule[] = "liblumora-portal-preview.so";
inline constexpr char NetModule[] = "liblumora-portal-net.so";

}  // namespace kiv
