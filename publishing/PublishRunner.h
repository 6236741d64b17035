#pragma once

#include <QObject>
#include <QString>

#include <map>
#include <memory>
#include <string>

#include "gui/ModuleJobRunner.h"
#include "publishing/PublishJob.h"

class QProgressDialog;
class QWidget;

namespace kiv {

struct AppState;
class Notices;

// Publishing the current portal's page from the editor: the page is made on the window's
// thread and published on a thread of its own, so editing goes on meanwhile. The publisher
// and the keyring come from the module lumora-portal-net, loaded on the first publish.
// Passwords stay in memory (and in the keyring when there is one), never in a file.
class PublishRunner : public QObject {
    Q_OBJECT
public:
    PublishRunner(AppState& state, Notices& notices, QWidget* window);

    // Starts publishing the portal's page to dest; false (with the reason shown, or the user
    // having said no to the first notice) when it did not start. A password given is kept for
    // the rest of the session and put into the keyring; none given takes the one kept.
    bool Start(const std::string& portalPath, PublishDestination dest, const std::string& password = {});
    bool Busy() const { return publish_.Running(); }
    void Cancel();
    // Waits for a publish on its way to end (the end is still reported).
    void Wait();

    // Whether the keyring could not be reached: the password is then asked each time.
    bool KeyringMissing() const { return keyringMissing_; }
    // The password kept for a destination in this session or in the keyring; empty when none.
    std::string KeptPassword(const PublishDestination& dest);

    // Pages larger than this show a progress window with Cancel.
    static constexpr std::size_t ProgressWindowSize = 1024 * 1024;

signals:
    // The publish is over: done, or not with the message for the user.
    void Ended(bool done, const QString& message);

private:
    // One publish as it is handed to the thread: made once, and made again only when the user
    // allows what the first one refused.
    struct Attempt {
        PublishDestination dest;
        std::string page;
        net::PublishOptions options;
    };

    bool LoadJob();
    void Launch(std::shared_ptr<const Attempt> attempt);
    bool AskHostKey(const std::string& host, const std::string& fingerprint);
    void Finish(const net::PublishOutcome& outcome, const std::shared_ptr<const Attempt>& attempt);

    AppState& state_;
    Notices& notices_;
    QWidget* window_;
    QProgressDialog* progress_ = nullptr;
    std::map<std::string, std::string> passwords_;  // by destination address, for this session only
    bool keyringMissing_ = false;
    ModuleJobRunner<PublishJob> publish_{this, MakePublishJobSymbol};  // last: its thread stops first
};

}  // namespace kiv
