#include "app/QtPlatform.h"

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

#include "app/HelpWindow.h"
#include "gui/ProgramModules.h"
#include "gui/QtText.h"
#include "gui/Twips.h"
#include "session/AppState.h"

namespace kiv {

QtPlatform::QtPlatform(const AppState& state) : state_(state) {}

QtPlatform::~QtPlatform() { CloseAllHelp(); }

std::string QtPlatform::CommonDataFolder() {
    return FromQt(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
}

std::string QtPlatform::DesktopFolder() {
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    return !desktop.isEmpty() && QDir(desktop).exists() ? FromQt(desktop) : std::string();
}

std::string QtPlatform::FindBrowser() { return FromQt(QStandardPaths::findExecutable("xdg-open")); }

bool QtPlatform::StartDetached(const std::string& program, const std::string& argument, std::string& error) {
    // The page or address is one argument of its own: no shell ever sees it.
    QProcess process;
    process.setProgram(ToQt(program));
    process.setArguments({ToQt(argument)});
    if (process.startDetached()) return true;
    error = FromQt(process.errorString());
    return false;
}

void QtPlatform::ShowHelp(int contextId) {
    // A help window opened from a modal dialog belongs to that dialog, so the dialog's modality
    // does not block it; it closes with the dialog.
    QWidget* owner = QApplication::activeModalWidget();
    if (!owner) owner = QApplication::activeWindow();
    if (help_ && owner == help_) owner = help_->parentWidget();
    if (help_ && help_->parentWidget() != owner) delete help_;
    if (!help_) help_ = new HelpWindow(ToQt(state_.HelpFilePath), owner);
    help_->ShowTopic(contextId);
}

void QtPlatform::CloseAllHelp() { delete help_; }

void QtPlatform::PlaySound(const std::string& wavPath) {
    // From the event loop, so nothing on screen waits for the audio libraries to load.
    QTimer::singleShot(0, [path = ToQt(wavPath)] {
        using Play = void (*)(const char*);
        QString why;  // without the module the start is silent, as without the sound file
        if (const auto play = reinterpret_cast<Play>(ResolveModuleSymbol(SoundModule, "kiv_play_sound", why)))
            play(path.toUtf8().constData());
    });
}

ScreenTwips QtPlatform::ScreenSize() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return {};
    const double dpi = screen->logicalDotsPerInch();
    return {PixelsToTwips(screen->size().width(), dpi), PixelsToTwips(screen->size().height(), dpi)};
}

}  // namespace kiv
