#pragma once

#include <QMainWindow>
#include <QPixmap>
#include <array>
#include <cstdint>
#include <string>

#include "session/PortalSession.h"

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTimer;

namespace kiv {

struct AppState;
class LivePreview;
class PublishRunner;
class Notices;
class Platform;

// The main window: the title box and the panel of buttons that open the editors, the File,
// Settings and Help menus, the logo shown for a few seconds after start, and the file commands.
// Startup() is its load handler, the close event its unload handler.
class Portal1 : public QMainWindow {
    Q_OBJECT
public:
    Portal1(AppState& state, Notices& notices, Platform& platform, QWidget* parent = nullptr);

    // Folders, settings, the default portal, the window's placement, the logo and the start
    // sound; the library, the window icon and the sound itself follow the first paint. Call
    // once, before the window is shown. A file given (from the command line) is opened as Open
    // does in place of the default portal, which is read only when the file cannot be; one that
    // does not exist yet is a new portal that Save writes there.
    void Startup(const std::string& fileToOpen = "");

    void SetWindowTitle(const std::string& theTitle);
    // Adds a file to the recent list and shows the list in the File menu, newest first.
    void AddRecent(const std::string& fileName);
    // Places the panel, its shadow and the logo in the window.
    void CenterPanel();

    PortalSession& Session() { return session_; }
    LivePreview& Preview() { return *preview_; }
    PublishRunner& Publishing() { return *publishing_; }
    const std::string& CurrentFile() const { return session_.CurrentFile; }

    QMenu* fileFile;
    QAction* fileNew;
    QAction* fileNewFromBookmarks;
    QAction* fileNewFromStartPage;
    QAction* fileOpen;
    QAction* fileSave;
    QAction* fileSaveAs;
    QAction* fileExport;
    QAction* fileImport;
    QAction* fileExportBookmarks;
    QAction* fileRun;
    QAction* fileCopyPortal;
    QAction* fileGetIcons;
    QAction* fileCheckLinks;
    QAction* filePublish;
    std::array<QAction*, 4> fileRecent;
    QAction* fileRecentSep;
    QAction* fileExit;
    QMenu* setSettings;
    QAction* setSound;
    QMenu* viewView;
    QAction* viewPreview;
    QMenu* helpHelp;
    QAction* helpContents;
    QMenu* helpWeb;
    QAction* helpWebHome;
    QAction* helpWebFAQ;
    QAction* helpAbout;

    QWidget* pic1;  // the button panel
    QWidget* pic2;  // its shadow
    QLabel* pic3;   // the logo box
    QLabel* Label1;
    QLineEdit* txtName;
    QPushButton* cmdEdit;
    QPushButton* cmdColor;
    QPushButton* cmdQuick;
    QPushButton* cmdFooter;
    QPushButton* cmdCustom;
    QPushButton* cmdOptions;
    QPushButton* cmdSave;
    QPushButton* cmdCancel;
    QPushButton* cmdHelp;
    QPushButton* cmdGo;

    QTimer* Timer1;  // the logo animation
    int16_t LogoFrame = 0;
    std::array<QPixmap, 6> picZEL;  // the logo's frames
    void Timer1_Timer();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildMenus();
    void BuildPanel();
    void ConnectCommands();

    void NewPortal();
    // New From Bookmarks and New From Start Page: the portal chosen in the dialog replaces the
    // current one once it has been saved or given up.
    using PortalChooser = bool (*)(PortalDocument& doc, Notices& notices, Platform& platform, QWidget* parent);
    void NewPortalChosenBy(PortalChooser choose);
    void StartNewPortal();
    void OpenPortal();
    void OpenCurrentFile(const std::string& path);
    void OpenRecent(int index);
    void ShowTitle();
    template <typename Dialog>
    void RunDialog();
    void EditLayout();
    void SaveCommand();
    void OpenPublish();
    // After a save, when the portal's destination says so: on a thread of its own, with the
    // outcome in the status bar.
    void PublishAfterSave();
    void PublishEnded(bool done, const QString& message);

    void PlaceWindow();
    void RecordPlacement();
    void StartLogo();
    void AfterFirstPaint();
    void PaintLines(QWidget* area);

    int Px(int twips) const;

    AppState& state_;
    Notices& notices_;
    Platform& platform_;
    PortalSession session_;
    LivePreview* preview_;
    PublishRunner* publishing_;
    bool publishFromSave_ = false;  // the publish on its way is one after a save
    bool publishAgain_ = false;     // a save came while it was on its way
    std::string startSound_;        // played after the first paint
    bool painted_ = false;
    bool shutDown_ = false;
};

}  // namespace kiv
