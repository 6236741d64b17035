/*
 * The program's main window. It builds the menus and a raised button panel with a dark shadow on a
 * yellow area, and wires each command to one of four places: the PortalSession that reads and
 * saves portals, a modal editor dialog, the live preview, or the background PublishRunner. The
 * constructor must run before Startup, which reads the settings and the portal, places the window
 * and starts the logo animation. The first paint of the central area then schedules the deferred
 * work: the sound, the icon and the library. Saves can start a publish, and two flags keep that
 * publish and any later save in order. Closing asks whether to save, then writes the settings.
 */
#include "app/Portal1.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>
#include <filesystem>
#include <utility>

#include "app/About.h"
#include "app/ZelLogo.h"
#include "appearance/CustClr.h"
#include "appearance/EditFoot.h"
#include "appearance/Options.h"
#include "appearance/QuickFonts.h"
#include "appearance/SetColor.h"
#include "base/FileNames.h"
#include "base/Notices.h"
#include "gui/BusyPointer.h"
#include "gui/HelpContext.h"
#include "gui/ProgramModules.h"
#include "gui/QtText.h"
#include "gui/Twips.h"
#include "gui/WindowFrame.h"
#include "gui/WindowKeys.h"
#include "import_export/BookmarkFolders.h"
#include "import_export/Export.h"
#include "import_export/Import.h"
#include "layout_editor/EditLay.h"
#include "library/BookmarkExport.h"
#include "link_checks/CheckLinks.h"
#include "portal/PublishDestination.h"
#include "portal/WebAddresses.h"
#include "preview/LivePreview.h"
#include "publishing/PublishDialog.h"
#include "publishing/PublishRunner.h"
#include "session/AppState.h"
#include "session/Platform.h"
#include "session/RecentMenu.h"
#include "session/SettingsFile.h"
#include "session/Startup.h"
#include "site_icons/GetSiteIcons.h"

namespace kiv {
namespace {

// Sizes and distances of the window, in twips.
constexpr int PanelWidth = 6135;
constexpr int PanelHeight = 2895;
// pic2 sits this far right and down from pic1, so a dark strip of the shadow shows along the
// panel's right and bottom edges.
constexpr int ShadowOffset = 50;
constexpr int LogoWidth = 2400;
constexpr int LogoHeight = 765;
// The space between the bottom of the logo box and the top of the panel.
constexpr int LogoGap = 100;
// The y position of the second line that PaintLines draws; the first line is at 0.
constexpr int SecondLineTop = 20;

// Only the area around the panel shows this colour, because pic1 takes the application palette
// back.
const QColor WindowBackground(255, 255, 204);
const QColor ShadowColor(64, 64, 64);
const QColor FirstLineColor(128, 128, 128);

// The desktop's keys for a command, or the usual key where the desktop names none (plain X11
// has no Save As or Quit key of its own).
QList<QKeySequence> DesktopKeys(QKeySequence::StandardKey command, const QKeySequence& usual) {
    const QList<QKeySequence> keys = QKeySequence::keyBindings(command);
    return keys.isEmpty() ? QList<QKeySequence>{usual} : keys;
}

// Setting the Window role alone does not paint a plain QWidget; autoFillBackground makes Qt fill
// the widget with that role before painting.
void FillWith(QWidget* widget, const QColor& color) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, color);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

}  // namespace

Portal1::Portal1(AppState& state, Notices& notices, Platform& platform, QWidget* parent)
    : QMainWindow(parent), state_(state), notices_(notices), platform_(platform), session_(state, notices, platform) {
    // These callbacks are set before any other session call, since SavePortalFiles calls ShowBusy
    // and TitleBoxText. The title box is read only at save time, not copied on each keystroke.
    session_.TitleBoxText = [this] { return FromQt(txtName->text()); };
    session_.ShowBusy = BusyPointer();
    session_.Named = [this](const std::string& path) {
        SetWindowTitle(path);
        AddRecent(path);
    };
    BuildMenus();
    BuildPanel();
    // Created after both builders and before ConnectCommands, because the connections and the
    // title box handler dereference preview_ and publishing_.
    preview_ = new LivePreview(state_, session_, platform_, this);
    publishing_ = new PublishRunner(state_, notices_, this);
    ConnectCommands();
    LetEnterPressButtons(*this);
    // Timer1 is created idle here; StartLogo starts it.
    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &Portal1::Timer1_Timer);
    // Startup's PlaceWindow later applies the stored placement over this.
    setWindowState(Qt::WindowMaximized);
}

// Uses the vertical DPI for widths too. At 96 DPI, PanelWidth 6135 twips is 6135 × 96 / 1440,
// about 409 pixels.
int Portal1::Px(int twips) const { return TwipsToPixels(twips, logicalDpiY()); }

void Portal1::BuildMenus() {
    fileFile = menuBar()->addMenu("&File");
    fileNew = fileFile->addAction("&New");
    fileNew->setShortcuts(QKeySequence::New);
    fileNewFromBookmarks = fileFile->addAction("New &From Bookmarks...");
    fileNewFromStartPage = fileFile->addAction("New From S&tart Page...");
    fileOpen = fileFile->addAction("&Open...");
    fileOpen->setShortcuts(QKeySequence::Open);
    fileSave = fileFile->addAction("&Save");
    fileSave->setShortcuts(QKeySequence::Save);
    fileSaveAs = fileFile->addAction("Save &As...");
    fileSaveAs->setShortcuts(DesktopKeys(QKeySequence::SaveAs, Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    fileFile->addSeparator();
    fileExport = fileFile->addAction("&Export...");
    fileImport = fileFile->addAction("&Import...");
    fileExportBookmarks = fileFile->addAction("Export Boo&kmarks...");
    fileRun = fileFile->addAction("Start &Browser");
    fileCopyPortal = fileFile->addAction("&Copy Portal To Desktop");
    fileGetIcons = fileFile->addAction("&Get Site Icons...");
    fileCheckLinks = fileFile->addAction("Check &Links...");
    filePublish = fileFile->addAction("&Publish...");
    fileFile->addSeparator();
    // Four hidden entries are made now, so that AddRecent only relabels and shows them. Their
    // order in fileRecent is the index OpenRecent receives.
    for (QAction*& entry : fileRecent) {
        entry = fileFile->addAction(QString());
        entry->setVisible(false);
    }
    fileRecentSep = fileFile->addSeparator();
    fileRecentSep->setVisible(false);
    fileExit = fileFile->addAction("E&xit");
    fileExit->setShortcuts(DesktopKeys(QKeySequence::Quit, Qt::CTRL | Qt::Key_Q));

    setSettings = menuBar()->addMenu("Se&ttings");
    setSound = setSettings->addAction("&Sound");
    setSound->setCheckable(true);
    // When sound is not built in, the item stays visible but disabled, and its caption says why.
    if (!SoundBuiltIn()) {
        setSound->setText("&Sound (not built in)");
        setSound->setEnabled(false);
    }

    viewView = menuBar()->addMenu("&View");
    viewPreview = viewView->addAction("&Preview");
    viewPreview->setCheckable(true);
    viewPreview->setShortcut(Qt::Key_F5);

    helpHelp = menuBar()->addMenu("&Help");
    helpContents = helpHelp->addAction("&Contents...");
    helpContents->setShortcuts(QKeySequence::HelpContents);
    helpWeb = helpHelp->addMenu("The KIV On The &Web");
    helpWebHome = helpWeb->addAction("KIV Home Page");
    helpWebFAQ = helpWeb->addAction("Frequently Asked Questions");
    helpAbout = helpHelp->addAction("&About The " + QString::fromUtf8(NoticeTitle) + "...");
}

void Portal1::BuildPanel() {
    auto* area = new QWidget(this);
    FillWith(area, WindowBackground);
    // The filter lets eventFilter see the area's resizes, to centre the panel, and its paints, to
    // draw the lines and detect the first paint.
    area->installEventFilter(this);
    setCentralWidget(area);

    // pic2 is made before pic1 so that, as later-created siblings stack higher, the panel lies
    // over its shadow.
    pic2 = new QWidget(area);
    pic2->setFixedSize(Px(PanelWidth), Px(PanelHeight));
    FillWith(pic2, ShadowColor);

    auto* panel = new QFrame(area);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    pic1 = panel;
    pic1->setFixedSize(Px(PanelWidth), Px(PanelHeight));
    pic1->setPalette(QApplication::palette());  // not the window's yellow
    pic1->setAutoFillBackground(true);

    pic3 = new QLabel(area);
    pic3->setFixedSize(Px(LogoWidth), Px(LogoHeight));
    FillWith(pic3, Qt::white);
    // The logo box stays hidden until StartLogo gives it frame 0.
    pic3->hide();

    Label1 = new QLabel("Title", pic1);
    txtName = new QLineEdit(pic1);
    cmdEdit = new QPushButton("&Edit Layout", pic1);
    cmdColor = new QPushButton("Color Sche&mes", pic1);
    cmdQuick = new QPushButton("Fo&nts", pic1);
    cmdFooter = new QPushButton("E&dit Footer", pic1);
    cmdCustom = new QPushButton("C&ustom Colors", pic1);
    cmdOptions = new QPushButton("&Options", pic1);
    cmdSave = new QPushButton("&Save", pic1);
    cmdCancel = new QPushButton("&Close", pic1);
    cmdHelp = new QPushButton("Hel&p", pic1);
    cmdGo = new QPushButton("Start &Browser", pic1);

    auto* editors = new QGridLayout;
    editors->setHorizontalSpacing(Px(90));
    editors->setVerticalSpacing(Px(120));
    const std::array<QPushButton*, 6> editorButtons{cmdEdit, cmdColor, cmdQuick, cmdFooter, cmdCustom, cmdOptions};
    // Two rows of three: row i / 3, column i % 3. For example, i = 4 (cmdCustom) lands in row 1,
    // column 1.
    for (int i = 0; i < 6; ++i) editors->addWidget(editorButtons[size_t(i)], i / 3, i % 3);

    auto* left = new QVBoxLayout;
    left->setSpacing(Px(45));
    left->addWidget(Label1);
    left->addWidget(txtName);
    // The stretch pushes the editor grid to the bottom of the left column, level with the last
    // button on the right.
    left->addStretch();
    left->addLayout(editors);

    // The right column runs from the title's top to the last row's bottom.
    auto* right = new QVBoxLayout;
    for (QPushButton* button : {cmdSave, cmdCancel, cmdHelp, cmdGo}) {
        // A stretch before every button but Save keeps Save at the top and Start Browser at the
        // bottom, with Close and Help spread evenly between them.
        if (button != cmdSave) right->addStretch();
        right->addWidget(button);
    }

    auto* columns = new QHBoxLayout(pic1);
    columns->setContentsMargins(Px(180), Px(150), Px(180), Px(180));
    columns->setSpacing(Px(240));
    // Stretch factor 1: the left column takes the extra width, and the right column keeps its
    // buttons' width.
    columns->addLayout(left, 1);
    columns->addLayout(right);
}

void Portal1::ConnectCommands() {
    // Any change to the title box, typed or set by ShowTitle, marks the portal changed and
    // refreshes the preview.
    connect(txtName, &QLineEdit::textChanged, this, [this] {
        state_.Document.PortalChanged = true;
        preview_->DocumentChanged();
    });
    // Two-way link between the menu check and the preview. QAction::setChecked emits toggled only
    // when the state really changes, so the pair does not loop.
    connect(viewPreview, &QAction::toggled, preview_, &LivePreview::SetShown);
    connect(preview_, &LivePreview::ShownChanged, viewPreview, &QAction::setChecked);
    connect(cmdSave, &QPushButton::clicked, this, &Portal1::SaveCommand);
    connect(fileSave, &QAction::triggered, this, &Portal1::SaveCommand);
    // Close and Exit both go through close(), so each passes the save question in closeEvent.
    connect(cmdCancel, &QPushButton::clicked, this, &QWidget::close);
    connect(fileExit, &QAction::triggered, this, &QWidget::close);
    auto help = [this] { platform_.ShowHelp(help::Portal1); };
    connect(cmdHelp, &QPushButton::clicked, this, help);
    connect(helpContents, &QAction::triggered, this, help);
    auto browse = [this] { session_.StartBrowser(); };
    connect(cmdGo, &QPushButton::clicked, this, browse);
    connect(fileRun, &QAction::triggered, this, browse);

    connect(cmdEdit, &QPushButton::clicked, this, &Portal1::EditLayout);
    // Each dialog type gets its own RunDialog instance, and every such type is built from state,
    // notices, platform and parent.
    connect(cmdColor, &QPushButton::clicked, this, &Portal1::RunDialog<SetColor>);
    connect(cmdQuick, &QPushButton::clicked, this, &Portal1::RunDialog<QuickFonts>);
    connect(cmdFooter, &QPushButton::clicked, this, &Portal1::RunDialog<EditFoot>);
    connect(cmdCustom, &QPushButton::clicked, this, &Portal1::RunDialog<CustClr>);
    connect(cmdOptions, &QPushButton::clicked, this, &Portal1::RunDialog<Options>);
    connect(fileNew, &QAction::triggered, this, &Portal1::NewPortal);
    connect(fileNewFromBookmarks, &QAction::triggered, this, [this] { NewPortalChosenBy(ChooseBookmarkPortal); });
    connect(fileNewFromStartPage, &QAction::triggered, this, [this] { NewPortalChosenBy(ChooseStartPagePortal); });
    connect(fileExportBookmarks, &QAction::triggered, this, [this] { ExportBookmarks(state_.Document, notices_); });
    connect(fileOpen, &QAction::triggered, this, &Portal1::OpenPortal);
    connect(fileSaveAs, &QAction::triggered, this, [this] {
        // Save As publishes only when the portal file was written under the new name.
        if (session_.SaveAs()) PublishAfterSave();
    });
    connect(fileExport, &QAction::triggered, this, &Portal1::RunDialog<Export>);
    connect(fileImport, &QAction::triggered, this, &Portal1::RunDialog<Import>);
    connect(fileGetIcons, &QAction::triggered, this, &Portal1::RunDialog<GetSiteIcons>);
    connect(fileCheckLinks, &QAction::triggered, this, &Portal1::RunDialog<CheckLinks>);
    connect(filePublish, &QAction::triggered, this, &Portal1::OpenPublish);
    connect(publishing_, &PublishRunner::Ended, this, &Portal1::PublishEnded);
    connect(helpAbout, &QAction::triggered, this, &Portal1::RunDialog<About>);
    connect(fileCopyPortal, &QAction::triggered, this, [this] { session_.CopyPortalToDesktop(); });
    // i is captured by value, so each entry opens its own slot.
    for (int i = 0; i < 4; ++i) connect(fileRecent[size_t(i)], &QAction::triggered, this, [this, i] { OpenRecent(i); });
    // The check mark follows the state SwitchSound returns; it does not keep Qt's own toggle.
    connect(setSound, &QAction::triggered, this, [this] { setSound->setChecked(session_.SwitchSound()); });
    // Only the web address is opened. The page path appears just in the warning given when no
    // browser is found, but EnsureHtmlPage still saves first when the page file is missing.
    connect(helpWebHome, &QAction::triggered, this,
            [this] { session_.OpenInBrowser(session_.EnsureHtmlPage(), web::ProductHomePage); });
    connect(helpWebFAQ, &QAction::triggered, this,
            [this] { session_.OpenInBrowser(session_.EnsureHtmlPage(), web::ProductFaqPage); });
}

template <typename Dialog>
void Portal1::RunDialog() {
    session_.LoadLibraryOnce();  // when the dialog comes before the first idle moment
    // A modal dialog on the stack: exec blocks until it closes, and the dialog is destroyed on
    // return.
    Dialog dialog(state_, notices_, platform_, this);
    dialog.exec();
}

// The layout editor shows the library, whose links are checked by a window of this layer.
void Portal1::EditLayout() {
    EditLay dialog(state_, notices_, platform_, this);
    // The callback holds a reference to the local dialog, so it is valid only while exec runs.
    // Giving the link checker the dialog as parent opens it over the layout editor.
    dialog.CheckLibraryLinks = [&] {
        CheckLinks check(state_, notices_, platform_, &dialog, CheckLinks::Source::Library);
        check.exec();
    };
    dialog.exec();
}

void Portal1::SaveCommand() {
    if (session_.Save()) PublishAfterSave();
}

void Portal1::OpenPublish() {
    // The destination is kept beside the portal, so an untitled portal is named first.
    if (session_.Untitled() && !session_.SaveAs()) return;
    // The dialog gets the same runner that PublishEnded listens to, so a publish started there
    // also reports in the status bar.
    PublishDialog dialog(state_, notices_, platform_, *publishing_, session_.CurrentFile, this);
    dialog.exec();
}

void Portal1::PublishAfterSave() {
    PublishDestination dest;
    std::string error;
    // A false result with no error text ends quietly; one with text shows that text in the status
    // bar.
    if (!ReadPublishSettings(session_.CurrentFile, dest, error)) {
        if (!error.empty()) statusBar()->showMessage(ToQt(error));
        return;
    }
    if (!dest.publishAfterSave) return;
    if (publishing_->Busy()) {
        publishAgain_ = true;  // the newest save goes out when the one on its way is over
        return;
    }
    // publishFromSave_ is set only once a start succeeded, so PublishEnded's error box is kept for
    // publishes begun here.
    if (!publishing_->Start(session_.CurrentFile, dest)) return;
    publishFromSave_ = true;
    statusBar()->showMessage("Publishing to " + ToQt(PublishedPageAddress(dest)) + "…");
}

// Every publish ends in the status bar; one after a save that failed also says so in a box,
// since the user did not wait for it.
void Portal1::PublishEnded(bool done, const QString& message) {
    statusBar()->showMessage(message);
    // exchange reads and clears the flag in one step, so the next publish starts unmarked whether
    // this one came from a save or from the dialog.
    const bool fromSave = std::exchange(publishFromSave_, false);
    if (fromSave && !done) notices_.ShowError("The page was saved, but not published: " + FromQt(message));
    // For example, save 1 starts a publish, then saves 2 and 3 arrive while it runs and both only
    // set the flag. When the publish ends, one more goes out, rereading the settings for the file
    // as it now stands.
    if (std::exchange(publishAgain_, false)) PublishAfterSave();
}

void Portal1::Startup(const std::string& fileToOpen) {
    const StartResult started = session_.Start(fileToOpen);
    preview_->Restore();
    // The recent list gains a file only when a portal was actually read, not for a converted or
    // new one.
    if (started.PortalRead || started.GivenFileRead) AddRecent(session_.CurrentFile);
    ShowTitle();
    state_.Document.PortalChanged = started.Converted;  // after the title box marked it changed
    // The default portal's caption is just "Portal.kiv", not its full path in the data folder.
    SetWindowTitle(started.GivenFileRead || started.GivenFileNew ? session_.CurrentFile : "Portal.kiv");
    PlaceWindow();
    StartLogo();
    setSound->setChecked(state_.SoundOn);
    const std::string sound = state_.AppFolder + "ZEL22.WAV";
    std::error_code error;
    // Played once the window has been painted: loading the audio system keeps no one waiting.
    if (state_.SoundOn && std::filesystem::is_regular_file(sound, error)) startSound_ = sound;
}

void Portal1::PlaceWindow() {
    // The stored placement is fitted to the current screen first, and the fitted one is kept in
    // state_ for the next save.
    state_.Placement = PlaceWithinScreen(state_.Placement, platform_.ScreenSize());
    const WindowPlacement& p = state_.Placement;
    const double dpiX = logicalDpiX();
    const double dpiY = logicalDpiY();
    // The stored bounds are the outer window's, title bar and border included.
    PlaceOuter(*this,
               QRect(TwipsToPixels(p.Left, dpiX), TwipsToPixels(p.Top, dpiY), TwipsToPixels(p.Width, dpiX),
                     TwipsToPixels(p.Height, dpiY)),
               p.State != 0);
}

void Portal1::RecordPlacement() {
    const Qt::WindowStates states = windowState();
    WindowPlacement& p = state_.Placement;
    // Stored codes: 0 is normal, 1 is minimized, 2 is maximized or full screen.
    if (states & Qt::WindowMinimized) p.State = 1;
    else if (states & (Qt::WindowMaximized | Qt::WindowFullScreen)) p.State = 2;
    else p.State = 0;
    if (p.State != 0) return;  // the normal bounds loaded at start stay
    const double dpiX = logicalDpiX();
    const double dpiY = logicalDpiY();
    // The frame is included, to match what PlaceWindow gives PlaceOuter at the next start.
    const QRect outer = OuterGeometry(*this);
    p.Width = PixelsToTwips(outer.width(), dpiX);
    p.Height = PixelsToTwips(outer.height(), dpiY);
    p.Left = PixelsToTwips(outer.x(), dpiX);
    p.Top = PixelsToTwips(outer.y(), dpiY);
}

void Portal1::closeEvent(QCloseEvent* event) {
    // Accepted by default; the close is ignored only when the save question ends it.
    event->accept();
    if (shutDown_) return;
    shutDown_ = true;
    // The panel and its shadow are hidden while the save question is open, and shown again if the
    // window stays.
    pic1->hide();
    pic2->hide();
    if (!session_.SaveIfWanted()) {
        // Cancelled, or the wanted save failed: the window stays, with the changes.
        shutDown_ = false;
        pic1->show();
        pic2->show();
        event->ignore();
        return;
    }
    platform_.CloseAllHelp();
    preview_->Shutdown();
    // Placement is recorded before WriteSettings so the file holds the window's last state and
    // bounds.
    RecordPlacement();
    WriteSettings(state_, session_.SettingsFile, notices_);
}

void Portal1::SetWindowTitle(const std::string& theTitle) { setWindowTitle(ToQt(WindowCaptionFor(theTitle))); }

void Portal1::ShowTitle() {
    txtName->setText(ToQt(state_.Document.Title));
    preview_->DocumentChanged();  // another portal, or the same title over another document
}

void Portal1::AddRecent(const std::string& fileName) {
    state_.RecentFiles.Add(fileName);
    const auto captions = RecentCaptions(state_.RecentFiles);
    for (size_t i = 0; i < captions.size(); ++i) {
        // An empty caption leaves that slot's entry unchanged. The separator shows once any slot
        // has a caption.
        if (captions[i].empty()) continue;
        fileRecent[i]->setText(ToQt(captions[i]));
        fileRecent[i]->setVisible(true);
        fileRecentSep->setVisible(true);
    }
}

void Portal1::NewPortal() {
    if (!session_.SaveIfWanted()) return;
    session_.New();
    StartNewPortal();
}

void Portal1::NewPortalChosenBy(PortalChooser choose) {
    if (!session_.SaveIfWanted()) return;
    // The chooser edits a copy; if it is cancelled, the current document is untouched.
    PortalDocument chosen = state_.Document;  // keeps what a new portal keeps
    if (!choose(chosen, notices_, platform_, this)) return;
    // New resets the document and names the file Untitled.kiv in the app folder. The chosen portal
    // then replaces the reset document, while that name stays.
    session_.New();
    state_.Document = std::move(chosen);
    // Marked changed so that closing or opening another portal asks to save it.
    state_.Document.PortalChanged = true;
    StartNewPortal();
}

void Portal1::StartNewPortal() {
    ShowTitle();  // marks the portal changed when the title differs
    SetWindowTitle("Untitled.kiv");
    notices_.ShowInfo("A new portal has been created.  Use File>Save As to name it.");
    // If Save As is cancelled, the portal keeps the Untitled.kiv name that New set.
    session_.SaveAs();
}

void Portal1::OpenPortal() {
    if (!session_.SaveIfWanted()) return;
    std::string path;
    if (session_.ChooseFileToOpen(path)) OpenCurrentFile(path);
}

void Portal1::OpenCurrentFile(const std::string& path) {
    // On failure the session keeps the current document and only copies the reader's ErrorDetail
    // into it.
    if (!session_.OpenPortal(path)) return;
    AddRecent(session_.CurrentFile);
    ShowTitle();
    SetWindowTitle(session_.CurrentFile);
    // Cleared after ShowTitle, whose setText can mark the portal changed through textChanged.
    state_.Document.PortalChanged = false;
}

void Portal1::OpenRecent(int index) {
    // The caption as it was set, so a path holding "&" opens the right file.
    const std::string path = RecentEntryPath(FromQt(fileRecent[size_t(index)]->text()));
    if (!session_.Untitled() && path == session_.CurrentFile) {  // exact: other letter case opens the file again
        notices_.ShowWarning("You are already editing this file.");
        return;
    }
    if (session_.SaveIfWanted()) OpenCurrentFile(path);
}

void Portal1::CenterPanel() {
    const QWidget* area = centralWidget();
    // The panel is centred in the top 80 % of the area. For example, an area 600 tall with a 193
    // tall panel gives (480 − 193) / 2 = 143. An area 200 tall gives −16, so the code falls back
    // to (200 − 193) / 2 = 3.
    int top = (area->height() * 8 / 10 - pic1->height()) / 2;
    if (top <= 0) top = (area->height() - pic1->height()) / 2;
    const int left = (area->width() - pic1->width()) / 2;
    pic1->move(left, top);
    pic2->move(left + Px(ShadowOffset), top + Px(ShadowOffset));
    // The logo box sits above the panel, a LogoGap apart, aligned with its left edge.
    pic3->move(left, top - pic3->height() - Px(LogoGap));
}

bool Portal1::eventFilter(QObject* watched, QEvent* event) {
    if (watched == centralWidget()) {
        if (event->type() == QEvent::Resize) {
            CenterPanel();
        } else if (event->type() == QEvent::Paint) {
            PaintLines(centralWidget());
            // painted_ flips on the first paint, so only that paint schedules AfterFirstPaint; the
            // zero-delay timer runs it after the paint returns.
            if (!std::exchange(painted_, true))
                QTimer::singleShot(0, this, &Portal1::AfterFirstPaint);  // not inside the paint
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// What waits until the user sees the window, so as not to delay it.
void Portal1::AfterFirstPaint() {
    if (!startSound_.empty()) platform_.PlaySound(startSound_);
    // The maker's emblem, for this window and every dialog and message box: looking up the
    // installed icon in the icon theme would cost more than the rest of the start-up together;
    // desktops show that one through the desktop file until then.
    QApplication::setWindowIcon(DrawLogoEmblem(64));
    // RunDialog calls the same loader, for a dialog opened before this runs.
    session_.LoadLibraryOnce();
    preview_->AfterFirstPaint();
}

// Two lines across the top of the window, under the menu bar.
void Portal1::PaintLines(QWidget* area) {
    QPainter painter(area);
    painter.setPen(FirstLineColor);
    // A grey line at the very top; the second, in the shadow colour, lies SecondLineTop lower (20
    // twips is about 1 pixel at 96 DPI).
    painter.drawLine(0, 0, area->width(), 0);
    painter.setPen(ShadowColor);
    const int second = Px(SecondLineTop);
    painter.drawLine(0, second, area->width(), second);
}

void Portal1::StartLogo() {
    picZEL[0] = DrawLogoFrame(0, pic3->size());  // the others when their turn comes, after start
    LogoFrame = 0;
    pic3->setPixmap(picZEL[0]);
    pic3->show();
    // Frame 0's one-second pace; Timer1_Timer later switches to 100 ms.
    Timer1->setInterval(1000);
    Timer1->start();
}

// Frame 0 stays about four seconds, frames 1 to 5 follow at a tenth of a second each, then the
// logo box goes.
void Portal1::Timer1_Timer() {
    // Trace: ticks at 1, 2 and 3 s raise LogoFrame from 0 to 3. The tick at 4 s switches to 100 ms
    // and jumps to 101. Ticks at 4.1 to 4.5 s show frames 1 to 5, each drawn the first time it is
    // needed. At 4.6 s LogoFrame is 106, so the box hides and the timer stops.
    if (LogoFrame >= 0 && LogoFrame <= 2) {
        ++LogoFrame;
    } else if (LogoFrame == 3) {
        Timer1->setInterval(100);
        LogoFrame = 101;
    } else if (LogoFrame >= 101 && LogoFrame <= 105) {
        // LogoFrame − 100 runs from 1 to 5, within picZEL's six slots; slot 0 holds the frame
        // drawn by StartLogo.
        QPixmap& frame = picZEL[size_t(LogoFrame - 100)];
        if (frame.isNull()) frame = DrawLogoFrame(LogoFrame - 100, pic3->size());
        pic3->setPixmap(frame);
        ++LogoFrame;
    } else {
        pic3->hide();
        Timer1->stop();
    }
}

}  // namespace kiv
