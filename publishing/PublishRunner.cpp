/*
 * Publishes the current portal's page. Start checks everything and builds the page on the window's
 * thread. Launch hands one const Attempt to the module job's worker thread. The worker posts its
 * outcome back, so Finish runs on the window's thread. The worker reaches the user and the
 * progress window only through closures run on the window's thread.
 */
#include "publishing/PublishRunner.h"

#include <QProgressDialog>
#include <QWidget>

#include "base/FileNames.h"
#include "base/Notices.h"
#include "gui/QtText.h"
#include "html/PageWriter.h"
#include "html/PrivateLinks.h"
#include "session/AppState.h"
#include "session/LinksToCheck.h"

namespace kiv {

PublishRunner::PublishRunner(AppState& state, Notices& notices, QWidget* window)
    : QObject(window), state_(state), notices_(notices), window_(window) {}

void PublishRunner::Cancel() { publish_.Cancel(); }

void PublishRunner::Wait() { publish_.Join(); }

bool PublishRunner::LoadJob() {
    QString why;
    if (publish_.Load(why)) return true;
    notices_.ShowError("The page cannot be published: the network part of the program could not be loaded.\r\n\r\n" +
                       FromQt(why));
    return false;
}

std::string PublishRunner::KeptPassword(const PublishDestination& dest) {
    // Local destinations need no password. A password kept in this session wins over the keyring.
    // Once the keyring has proved unavailable it is not asked again, and the answer is empty.
    if (StaysOnThisMachine(dest) || !LoadJob()) return {};
    if (const auto kept = passwords_.find(dest.address); kept != passwords_.end()) return kept->second;
    if (keyringMissing_) return {};
    std::string password;
    std::string why;
    const KeyringAnswer answer = publish_->ReadPassword(dest.address, password, why);
    // Only Unavailable marks the keyring missing. NotFound leaves it usable and returns an empty
    // password, which is not kept.
    keyringMissing_ = answer == KeyringAnswer::Unavailable;
    if (answer == KeyringAnswer::Found) passwords_[dest.address] = password;
    return password;
}

bool PublishRunner::Start(const std::string& portalPath, PublishDestination dest, const std::string& password) {
    if (Busy()) {
        notices_.ShowInfo("The page is being published already; wait until that publish is over.");
        return false;
    }
    // The cheap checks come first, so a busy runner or a bad destination neither loads the module
    // nor builds the page.
    if (const std::string problem = DestinationProblem(dest); !problem.empty()) {
        notices_.ShowWarning(problem);
        return false;
    }
    if (!LoadJob()) return false;
    const std::optional<TextWriter> made =
        MakePage(state_.Document, HtmlPathFor(portalPath), notices_, DeadLinksToMarkIn(state_.DataFolder, notices_));
    if (!made) return false;
    std::string page = made->Text();

    // The first-publish notice needs the built page to list its private links, and it is asked
    // once per address. noticeGivenFor is written beside the portal so the question does not come
    // back. A failed write only warns, and the publish goes ahead.
    if (!StaysOnThisMachine(dest) && dest.noticeGivenFor != dest.address) {
        if (!notices_.AskYesNo(FirstPublishNotice(PublishedPageAddress(dest), PrivateLinks(page)) +
                               "\r\n\r\nPublish the page there?"))
            return false;
        dest.noticeGivenFor = dest.address;
        std::string error;
        if (!WritePublishSettings(portalPath, dest, error)) notices_.ShowWarning(error);
    }

    net::PublishOptions options;
    // A typed password is kept for the session and stored in the keyring. A failed store marks the
    // keyring missing, so it is not tried again.
    if (!password.empty()) {
        passwords_[dest.address] = password;
        std::string why;
        if (!keyringMissing_ && !publish_->StorePassword(dest.address, password, why)) keyringMissing_ = true;
        options.password = password;
    } else {
        options.password = KeptPassword(dest);
    }

    // Both the worker's closure and the posted Finish hold this Attempt. A retry copies it instead
    // of changing it.
    Launch(std::make_shared<const Attempt>(Attempt{std::move(dest), std::move(page), std::move(options)}));
    return true;
}

void PublishRunner::Launch(std::shared_ptr<const Attempt> attempt) {
    // Only pages over ProgressWindowSize (1 MiB) get a window. Smaller ones report only through
    // Ended.
    if (attempt->page.size() > ProgressWindowSize) {
        progress_ = new QProgressDialog("Publishing the page to " + ToQt(PublishedPageAddress(attempt->dest)) + "…",
                                        "Cancel", 0, 100, window_);
        progress_->setWindowTitle(NoticeTitle);
        progress_->setMinimumDuration(0);
        progress_->setAutoClose(false);
        progress_->setAutoReset(false);
        connect(progress_, &QProgressDialog::canceled, this, &PublishRunner::Cancel);
        progress_->show();
    }
    const bool showProgress = progress_ != nullptr;
    publish_.Run([this, attempt, showProgress](PublishJob& job) {
        const auto askHostKey = [this](const std::string& host, const std::string& fingerprint) {
            bool trusted = false;
            // The worker blocks until the window's thread has asked the user, which is why trusted
            // can be captured by reference.
            QMetaObject::invokeMethod(
                this, [&] { trusted = AskHostKey(host, fingerprint); }, Qt::BlockingQueuedConnection);
            return trusted;
        };
        const auto onProgress = [this, showProgress](std::size_t sent, std::size_t total) {
            // A total of zero would divide by zero. Example: 524288 of 2097152 bytes gives 25.
            if (!showProgress || total == 0) return;
            const int percent = static_cast<int>(sent * 100 / total);
            publish_.Post([this, percent] {
                if (progress_) progress_->setValue(percent);
            });
        };
        const net::PublishOutcome outcome =
            job.Publish(attempt->dest, attempt->page, attempt->options, askHostKey, onProgress);
        publish_.Post([this, outcome, attempt] { Finish(outcome, attempt); });
    });
}

bool PublishRunner::AskHostKey(const std::string& host, const std::string& fingerprint) {
    return notices_.AskYesNo(host + " has not been seen before. Its host key has this fingerprint:\r\n\r\n" +
                             fingerprint +
                             "\r\n\r\nCompare it with the one the server's owner gives you. Trust this key and "
                             "publish?");
}

void PublishRunner::Finish(const net::PublishOutcome& outcome, const std::shared_ptr<const Attempt>& attempt) {
    // The worker posts this as its last step, so joining here waits only for its thread to end.
    // The progress window goes before any question or Ended.
    publish_.Join();
    delete progress_;
    progress_ = nullptr;
    const PublishDestination& dest = attempt->dest;
    // Nothing has left the machine yet: the user may still send the password as it is, knowing.
    if (outcome.error == net::PublishError::CleartextPassword) {
        // A Yes runs the same page and password again with cleartext allowed. Ended then waits for
        // that second attempt's Finish.
        if (notices_.AskYesNo(outcome.message + "\r\n\r\nSend the password unencrypted all the same?")) {
            Attempt knowing = *attempt;
            knowing.options.allowCleartextPassword = true;
            Launch(std::make_shared<const Attempt>(std::move(knowing)));
            return;
        }
        // Said once is enough: what ends it is the user's No.
        emit Ended(false, "Nothing was published to " + ToQt(PublishedPageAddress(dest)) +
                              ": the password was not sent unencrypted.");
        return;
    }
    if (outcome.Done()) {
        emit Ended(true, "Published to " + ToQt(PublishedPageAddress(dest)));
        return;
    }
    // A refused password is not offered again.
    if (outcome.error == net::PublishError::AuthenticationFailed) passwords_.erase(dest.address);
    emit Ended(false, ToQt(outcome.message));
}

}  // namespace kiv
