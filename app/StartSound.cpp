// The start sound in a module of its own, loaded when the sound is played: Qt Multimedia and
// the audio libraries under it then cost nothing at the start of the program.
#include <QCoreApplication>
#include <QSoundEffect>
#include <QString>
#include <QUrl>

extern "C" Q_DECL_EXPORT void kiv_play_sound(const char* utf8Path) {
    auto* effect = new QSoundEffect(QCoreApplication::instance());
    effect->setSource(QUrl::fromLocalFile(QString::fromUtf8(utf8Path)));
    effect->play();  // once loaded; silent without an audio device or with a broken file
}
