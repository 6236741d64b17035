#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QStatusBar>
#include <QtTest>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "DialogFixture.h"
#include "MainWindowWorld.h"
#include "publishing/PublishDialog.h"
#include "publishing/PublishRunner.h"
#include "support/LoadedLibraries.h"
#include "support/LocalPorts.h"
#include "support/ModalDriver.h"
#include "support/TempFolder.h"

using namespace kiv;
namespace fs = std::filesystem;
using kiv::testing::FreeLocalPort;
using kiv::testing::ListeningLocally;
using kiv::testing::LoadedLibraries;
using kiv::testing::ReadBytes;
using kiv::testing::TempFolder;
using Kind = kiv::testing::RecordingNotices::Kind;

namespace {

constexpr int FolderRow = 0, SftpRow = 1, WebDavRow = 2, FtpRow = 3, S3Row = 4;  // as the dialog lists them

// One of the publishing tests' servers on a free port, its files in a folder of its own (WebDAV:
// user kiv, password kiv-secret; SFTP: the key and known_hosts in home/.ssh); stopped with the object.
class TestServer {
public:
    explicit TestServer(const char* kind) : port_(FreeLocalPort()) {
        pid_ = fork();
        if (pid_ == 0) {
            setpgid(0, 0);
            execl("/bin/bash", "bash", KIV_FIXTURES_DIR "/../publish/test-server.sh", kind, dir_.Path().c_str(),
                  std::to_string(port_).c_str(), nullptr);
            _exit(127);
        }
        for (int k = 0; k < 100 && !ListeningLocally(port_); ++k)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ~TestServer() {
        kill(-pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    bool Up() const { return ListeningLocally(port_); }
    int Port() const { return port_; }
    std::string Address() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
    fs::path Page() const { return dir_ / "www/index.html"; }
    const TempFolder& Dir() const { return dir_; }

private:
    TempFolder dir_;
    int port_;
    pid_t pid_ = 0;
};

// HOME pointed elsewhere while the object lives.
class HomeFor {
public:
    explicit HomeFor(const std::string& home) : kept_(std::getenv("HOME") ? std::getenv("HOME") : "") {
        setenv("HOME", home.c_str(), 1);
    }
    ~HomeFor() { setenv("HOME", kept_.c_str(), 1); }

private:
    std::string kept_;
};

}  // namespace

class PublishDialogTest : public QObject, kiv::testing::DialogFixture {
    Q_OBJECT

    std::unique_ptr<TempFolder> folder;
    std::unique_ptr<QWidget> window;
    std::unique_ptr<PublishRunner> publishing;
    std::string portal;

    std::unique_ptr<PublishDialog> OpenDialog() {
        return std::make_unique<PublishDialog>(state, notices, platform, *publishing, portal, window.get());
    }
    static void Fill(PublishDialog& dialog, int kind, const std::string& address,
                     const std::string& page = "index.html") {
        dialog.cboKind->setCurrentIndex(kind);
        dialog.txtAddress->setText(QString::fromStdString(address));
        dialog.txtPageName->setText(QString::fromStdString(page));
    }

private slots:
    void initTestCase() {
        // No desktop session here: the keyring is found missing at once rather than looked for.
        setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent", 1);
        setenv("no_proxy", "*", 1);
    }
    void init() {
        Renew();
        state.Document.Title = "Published portal";
        folder = std::make_unique<TempFolder>();
        window = std::make_unique<QWidget>();
        kiv::testing::StartModalWatchdog(window.get());
        publishing = std::make_unique<PublishRunner>(state, notices, window.get());
        portal = (*folder / "start.kiv").string();
    }
    void cleanup() {
        publishing.reset();
        window.reset();
    }

    void aFolderGetsThePageAndThePortalKeepsItsDestination() {
        QVERIFY(!LoadedLibraries().contains("libcurl"));
        fs::create_directory(*folder / "sync");
        auto dialog = OpenDialog();
        QVERIFY(dialog->cmdBrowse->isVisibleTo(dialog.get()));
        QVERIFY(!dialog->txtPassword->isVisibleTo(dialog.get()));
        Fill(*dialog, FolderRow, (*folder / "sync").string(), "start.html");
        dialog->chkAfterSave->setChecked(true);
        dialog->cmdPublish->click();
        QTRY_VERIFY_WITH_TIMEOUT(dialog->lblStatus->text().startsWith("Published to"), 5000);
        QVERIFY(ReadBytes(*folder / "sync/start.html").find("Published portal") != std::string::npos);
        QVERIFY(notices.messages.empty());  // the page stays on this machine: no notice

        PublishDestination kept;
        std::string error;
        QVERIFY(ReadPublishSettings(portal, kept, error));
        QCOMPARE(kept.address, (*folder / "sync").string());
        QCOMPARE(kept.pageName, std::string("start.html"));
        QVERIFY(kept.publishAfterSave);
        // Opened again, the dialog shows what was kept.
        auto again = OpenDialog();
        QCOMPARE(again->txtPageName->text(), QString("start.html"));
        QVERIFY(again->chkAfterSave->isChecked());
    }

    void aWrongDestinationSaysWhyAndPublishesNothing_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("said");
        QTest::newRow("no server") << SftpRow << QString("") << QString("index.html")
                                   << QString("Give the server's address.");
        QTest::newRow("another kind's address")
            << WebDavRow << QString("ftp://host/www/") << QString("index.html") << QString("is no address of");
        QTest::newRow("a password in the address")
            << FtpRow << QString("ftp://me:secret@host/") << QString("index.html")
            << QString("A password does not go into the address");
        QTest::newRow("a page name with a folder")
            << FolderRow << QString("/tmp") << QString("../index.html") << QString("page");
        QTest::newRow("S3 without a bucket")
            << S3Row << QString("s3.example") << QString("index.html") << QString("bucket");
    }
    void aWrongDestinationSaysWhyAndPublishesNothing() {
        QFETCH(int, kind);
        QFETCH(QString, address);
        QFETCH(QString, page);
        QFETCH(QString, said);
        auto dialog = OpenDialog();
        Fill(*dialog, kind, address.toStdString(), page.toStdString());
        dialog->cmdPublish->click();
        const auto warnings = Warnings();
        QCOMPARE(warnings.size(), size_t(1));
        QVERIFY2(QString::fromStdString(warnings[0]).contains(said, Qt::CaseInsensitive), warnings[0].c_str());
        QVERIFY(!fs::exists(PublishSettingsPath(portal)));
        QVERIFY(!publishing->Busy());
    }

    void aFolderThatIsGoneGivesThePublishersMessage() {
        auto dialog = OpenDialog();
        Fill(*dialog, FolderRow, (*folder / "gone").string());
        dialog->cmdPublish->click();
        QTRY_VERIFY_WITH_TIMEOUT(!notices.Texts(Kind::Error).empty(), 5000);
        const QString said = QString::fromStdString(notices.Texts(Kind::Error)[0]);
        QVERIFY2(said.startsWith(QString::fromStdString("There is no folder " + (*folder / "gone").string() + ".")),
                 qPrintable(said));
        QCOMPARE(dialog->lblStatus->text(), said);
        QVERIFY(dialog->cmdPublish->isEnabled());
    }

    void aPageOverOneMegabyteShowsItsProgressUntilItIsPublished() {
        state.Document.FooterText = std::string(PublishRunner::ProgressWindowSize, 'x');
        auto dialog = OpenDialog();
        Fill(*dialog, FolderRow, folder->Path().string());
        dialog->cmdPublish->click();
        // Shown before the publish starts, so it is there however quick the publish is.
        QVERIFY(window->findChild<QProgressDialog*>());
        QTRY_VERIFY_WITH_TIMEOUT(dialog->lblStatus->text().startsWith("Published to"), 10000);
        QVERIFY(!window->findChild<QProgressDialog*>());
        QVERIFY(fs::file_size(*folder / "index.html") > PublishRunner::ProgressWindowSize);
    }

    // A server is told about once, before the first publish; the password typed is not kept in
    // any file, and serves the next publish of the session.
    void aWebDavServerIsToldAboutOnceAndGetsThePage() {
        TestServer server("webdav");
        if (!server.Up()) QSKIP("Apache with mod_dav did not start");
        state.Document.FooterLinkText = "Printer";
        state.Document.FooterLinkUrl = "http://192.168.1.20/";
        auto dialog = OpenDialog();
        Fill(*dialog, WebDavRow, server.Address());
        QVERIFY(dialog->txtPassword->isVisibleTo(dialog.get()));
        dialog->txtUser->setText("kiv");
        dialog->txtPassword->setText("kiv-secret");
        notices.QueueAnswer(true);
        dialog->cmdPublish->click();
        QTRY_VERIFY_WITH_TIMEOUT(dialog->lblStatus->text().startsWith("Published to"), 10000);
        QVERIFY(ReadBytes(server.Page()).find("Published portal") != std::string::npos);
        const auto questions = notices.Texts(Kind::Question);
        QCOMPARE(questions.size(), size_t(1));
        QVERIFY(questions[0].find("http://192.168.1.20/") != std::string::npos);
        QVERIFY(ReadBytes(PublishSettingsPath(portal)).find("kiv-secret") == std::string::npos);
        QVERIFY(dialog->txtPassword->text().isEmpty());

        state.Document.Title = "Published again";
        dialog->cmdPublish->click();
        QTRY_VERIFY_WITH_TIMEOUT(ReadBytes(server.Page()).find("Published again") != std::string::npos, 10000);
        QCOMPARE(notices.Texts(Kind::Question).size(), size_t(1));
        QVERIFY(notices.Texts(Kind::Error).empty());
    }

    // 0.0.0.0 reaches the server here but is not one of this machine's names, so it stands for
    // another machine: the password would cross a network unencrypted. Only a Yes sends it.
    void aPasswordInTheClearIsSentOnlyWhenTheUserSaysSo() {
        TestServer server("webdav");
        if (!server.Up()) QSKIP("Apache with mod_dav did not start");
        std::string address = server.Address();
        address.replace(address.find("127.0.0.1"), 9, "0.0.0.0");
        auto dialog = OpenDialog();
        Fill(*dialog, WebDavRow, address);
        dialog->txtUser->setText("kiv");
        dialog->txtPassword->setText("kiv-secret");
        notices.QueueAnswer(true);   // publish there at all
        notices.QueueAnswer(false);  // not unencrypted
        dialog->cmdPublish->click();
        QTRY_VERIFY_WITH_TIMEOUT(!dialog->lblStatus->text().startsWith("Publishing"), 10000);
        QVERIFY(!fs::exists(server.Page()));
        const auto questions = notices.Texts(Kind::Question);
        QCOMPARE(questions.size(), size_t(2));
        QVERIFY(questions[1].find("unencrypted") != std::string::npos);
        QVERIFY(questions[1].find("https://, ftps:// or sftp://") != std::string::npos);
        QVERIFY(dialog->lblStatus->text().endsWith("the password was not sent unencrypted."));

        notices.QueueAnswer(true);
        dialog->cmdPublish->click();
        QTRY_VERIFY_WITH_TIMEOUT(dialog->lblStatus->text().startsWith("Published to"), 10000);
        QVERIFY(ReadBytes(server.Page()).find("Published portal") != std::string::npos);
        QCOMPARE(notices.Texts(Kind::Question).size(), size_t(3));
    }

    void aWrongPasswordGivesTheServersRefusal() {
        TestServer server("webdav");
        if (!server.Up()) QSKIP("Apache with mod_dav did not start");
        auto dialog = OpenDialog();
        Fill(*dialog, WebDavRow, server.Address());
        dialog->txtUser->setText("kiv");
        dialog->txtPassword->setText("wrong");
        notices.QueueAnswer(true);
        dialog->cmdPublish->click();
        QTRY_VERIFY_WITH_TIMEOUT(!notices.Texts(Kind::Error).empty(), 10000);
        QVERIFY2(QString::fromStdString(notices.Texts(Kind::Error)[0]).contains("password", Qt::CaseInsensitive),
                 notices.Texts(Kind::Error)[0].c_str());
        QVERIFY(!fs::exists(server.Page()));
    }

    // The host key question comes from the publishing thread and is answered on the window's.
    void anSftpHostSeenFirstIsAskedAboutAndAChangedKeyRefused() {
        if (getuid() != 0) QSKIP("sshd starts only as root");
        TestServer server("sftp");
        if (!server.Up()) QSKIP("sshd did not start");
        const std::string home = (server.Dir() / "home").string();
        const HomeFor testHome(home);  // the key and known_hosts of the test
        const fs::path knownHosts = home + "/.ssh/known_hosts";
        const std::string hostKey = ReadBytes(knownHosts);
        QVERIFY(std::system(("ssh-keygen -q -t ed25519 -N '' -f " + (server.Dir() / "other").string()).c_str()) == 0);
        const std::string other = ReadBytes(server.Dir() / "other.pub");
        kiv::testing::WriteBytes(knownHosts, "[127.0.0.1]:" + std::to_string(server.Port()) + " " +
                                                 other.substr(0, other.rfind(' ')) + "\n");

        auto dialog = OpenDialog();
        Fill(*dialog, SftpRow, "127.0.0.1:" + std::to_string(server.Port()) + (server.Dir() / "www").string() + "/");
        dialog->txtUser->setText("root");
        notices.QueueAnswer(true);  // the notice before the first publish
        dialog->cmdPublish->click();
        QTRY_VERIFY_WITH_TIMEOUT(!notices.Texts(Kind::Error).empty(), 20000);
        QCOMPARE(notices.Texts(Kind::Question).size(), size_t(1));  // a changed key is not put to the user
        QVERIFY(!fs::exists(server.Page()));

        fs::remove(knownHosts);
        notices.QueueAnswer(true);  // trust the key
        dialog->cmdPublish->click();
        QTRY_VERIFY_WITH_TIMEOUT(dialog->lblStatus->text().startsWith("Published to"), 20000);
        const auto questions = notices.Texts(Kind::Question);
        QCOMPARE(questions.size(), size_t(2));
        QVERIFY2(questions[1].find("SHA256:") != std::string::npos, questions[1].c_str());
        QVERIFY(fs::exists(server.Page()));
        QVERIFY(ReadBytes(knownHosts).find(hostKey.substr(hostKey.find(' ') + 1, 40)) != std::string::npos);
    }
};

// Publishing after every save, from the main window.
class PublishAfterSaveTest : public QObject {
    Q_OBJECT

    std::unique_ptr<kiv::testing::MainWindowWorld> w;
    Portal1& Window() { return *w->window; }
    std::string Portal() { return w->DataFolder() + "portal.kiv"; }
    void Keep(const PublishDestination& dest) {
        std::string error;
        QVERIFY(WritePublishSettings(Portal(), dest, error));
    }
    // Saves and waits for the status bar to tell the publish's end: the milliseconds it took,
    // or -1 when it did not end.
    qint64 SaveAndWait() {
        QElapsedTimer took;
        took.start();
        Window().cmdSave->click();
        const bool ended = QTest::qWaitFor(
            [&] {
                return !Window().Publishing().Busy() &&
                       !Window().statusBar()->currentMessage().startsWith("Publishing");
            },
            10000);
        return ended ? took.elapsed() : -1;
    }

private slots:
    void initTestCase() { setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent", 1); }
    void init() {
        w = std::make_unique<kiv::testing::MainWindowWorld>();
        w->WriteDataFile("portal.kiv", ReadBytes(kiv::testing::Fixture("portal/rich-portal-utf8.kiv")));
        w->NewWindow();
        Window().Startup();
        Window().show();
        w->notices.Clear();
    }
    void cleanup() { w.reset(); }

    void eachSavePublishesWithoutABox() {
        TempFolder target;
        Keep({.kind = PublishKind::Folder, .address = target.Path().string(), .publishAfterSave = true});
        const qint64 ms = SaveAndWait();
        QVERIFY(ms >= 0);
        QVERIFY(Window().statusBar()->currentMessage().startsWith("Published to " +
                                                                  QString::fromStdString(target.Folder())));
        QVERIFY(fs::exists(target / "index.html"));
        QVERIFY(w->notices.Texts(Kind::Error).empty());
        qInfo("save to published, folder: %lld ms", ms);
    }

    void aSaveToAServerIsPublishedToo() {
        TestServer server("webdav");
        if (!server.Up()) QSKIP("Apache with mod_dav did not start");
        // Told about already, so the save asks nothing; the password is given once, in the dialog.
        PublishDestination dest{.kind = PublishKind::WebDav,
                                .address = "http://kiv@" + server.Address().substr(7),
                                .publishAfterSave = true};
        dest.noticeGivenFor = dest.address;
        Keep(dest);
        {
            PublishDialog dialog(w->state, w->notices, w->platform, Window().Publishing(), Portal(), &Window());
            dialog.txtPassword->setText("kiv-secret");
            dialog.cmdPublish->click();
            QTRY_VERIFY_WITH_TIMEOUT(dialog.lblStatus->text().startsWith("Published to"), 10000);
        }
        fs::remove(server.Page());
        const qint64 ms = SaveAndWait();
        QVERIFY(ms >= 0);
        QVERIFY(Window().statusBar()->currentMessage().startsWith("Published to"));
        QVERIFY(fs::exists(server.Page()));
        qInfo("save to published, local WebDAV server: %lld ms", ms);
    }

    void aFailedPublishSaysSoOnceTheSaveIsDone() {
        TempFolder target;
        Keep({.kind = PublishKind::Folder, .address = (target / "gone").string(), .publishAfterSave = true});
        QVERIFY(SaveAndWait() >= 0);
        const QString why = Window().statusBar()->currentMessage();
        QVERIFY2(why.startsWith(QString::fromStdString("There is no folder " + (target / "gone").string() + ".")),
                 qPrintable(why));
        QCOMPARE(w->notices.Texts(Kind::Error),
                 std::vector<std::string>{"The page was saved, but not published: " + why.toStdString()});
        QVERIFY(fs::exists(Portal()));
    }

    void withoutTheCheckBoxASaveOnlySaves() {
        TempFolder target;
        Keep({.kind = PublishKind::Folder, .address = target.Path().string(), .publishAfterSave = false});
        Window().cmdSave->click();
        QVERIFY(!Window().Publishing().Busy());
        QVERIFY(!fs::exists(target / "index.html"));
    }
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    int failed = 0;
    {
        PublishDialogTest dialog;
        failed |= QTest::qExec(&dialog, argc, argv);
    }
    {
        PublishAfterSaveTest afterSave;
        failed |= QTest::qExec(&afterSave, argc, argv);
    }
    return failed;
}

#include "PublishDialogTest.moc"
