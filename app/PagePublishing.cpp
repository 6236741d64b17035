/*
 * Publishes the portal's page from a worker thread. Start refuses a second publish or a faulty
 * destination, loads the network job on first use, writes the page, asks once per address before
 * sending it off this machine, chooses a password and starts the thread. The thread runs the job's
 * Publish, asks the GUI thread to confirm unknown host keys (blocking until answered) and to move
 * the progress bar, and queues Finish. Finish joins the thread, removes the dialog and emits
 * Ended. Passwords are cached per address for the run and offered to the keyring while it answers.
 */
#include "app/PagePublishing.h"

#include <QProgressDialog>
#include <QWidget>

#include "app/ProgramModules.h"
#include "base/FileNames.h"
#include "base/Notices.h"
#include "gui/QtText.h"
#include "html/HtmlWriter.h"
#include "html/PrivateLinks.h"
#include "session/AppState.h"
#include "session/LinkList.h"

namespace kiv {

PagePublishing::PagePublishing(AppState& state, Notices& notices, QWidget* window)
    : QObject(window), state_(state), notices_(notices), window_(window) {}

PagePublishing::~PagePublishing() {
    // Cancel first, so the join waits only until the job notices, not for a whole upload.
    Cancel();
    if (worker_.joinable()) worker_.join();
}

void PagePublishing::Cancel() {
    if (job_) job_->Cancel();
}

void PagePublishing::Wait() {
    if (worker_.joinable()) worker_.join();
}

bool PagePublishing::LoadJob() {
    // Once loaded, the job is kept. A failed load reports the error and leaves job_ null, so the
    // next call tries the module again.
    if (job_) return true;
    QString why;
    if (const auto make = reinterpret_cast<MakePublishJob>(ResolveModuleSymbol(NetModule, MakePublishJobSymbol, why)))
        job_.reset(make());
    if (!job_)
        notices_.ShowError(
            "The page cannot be published: the network part of the program could not be loaded.\r\n\r\n" + FromQt(why));
    return job_ != nullptr;
}

std::string PagePublishing::KeptPassword(const PublishDestination& dest) {
    // A destination on this machine needs no password; when the module cannot load, LoadJob has
    // already shown why.
    if (StaysOnThisMachine(dest) || !LoadJob()) return {};
    if (const auto kept = passwords_.find(dest.address); kept != passwords_.end()) return kept->second;
    // Once the keyring has proved unavailable it is not asked again this run. Only a found
    // password is cached, so a miss asks the keyring again next time.
    if (keyringMissing_) return {};
    std::string password;
    std::string why;
    const KeyringAnswer answer = job_->ReadPassword(dest.address, password, why);
    keyringMissing_ = answer == KeyringAnswer::Unavailable;
    if (answer == KeyringAnswer::Found) passwords_[dest.address] = password;
    return password;
}

bool PagePublishing::Start(const std::string& portalPath, PublishDestination dest, const std::string& password) {
    if (Busy()) {
        notices_.ShowInfo("The page is being published already; wait until that publish is over.");
        return false;
    }
    if (const std::string problem = DestinationProblem(dest); !problem.empty()) {
        notices_.ShowWarning(problem);
        return false;
    }
    if (!LoadJob()) return false;
    const std::optional<TextWriter> made =
        MakePage(state_.Document, HtmlPathFor(portalPath), notices_, DeadLinksToMarkIn(state_.DataFolder, notices_));
    // A page that could not be made ends the publish here.
    if (!made) return false;
    std::string page = made->Text();

    // noticeGivenFor holds the address that consent was given for, so a changed address asks
    // again. A failure to save that answer only warns, and the publish goes on.
    if (!StaysOnThisMachine(dest) && dest.noticeGivenFor != dest.address) {
        if (!notices_.AskYesNo(FirstPublishNotice(PublishedPageAddress(dest), PrivateLinks(page)) +
                               "\r\n\r\nPublish the page there?"))
            return false;
        dest.noticeGivenFor = dest.address;
        std::string error;
        if (!WritePublishSettings(portalPath, dest, error)) notices_.ShowWarning(error);
    }

    net::PublishOptions options;
    if (!password.empty()) {
        // A typed password replaces the cached one; a failed keyring store marks the keyring
        // missing for the rest of the run.
        passwords_[dest.address] = password;
        std::string why;
        if (!keyringMissing_ && !job_->StorePassword(dest.address, password, why)) keyringMissing_ = true;
        options.password = password;
    } else {
        options.password = KeptPassword(dest);
    }

    // Only pages larger than ProgressWindowSize get a dialog. Auto close and reset are off so
    // reaching 100 leaves it open until Finish deletes it.
    if (page.size() > ProgressWindowSize) {
        progress_ = new QProgressDialog("Publishing the page to " + ToQt(PublishedPageAddress(dest)) + "…", "Cancel", 0,
                                        100, window_);
        progress_->setWindowTitle(NoticeTitle);
        progress_->setMinimumDuration(0);
        progress_->setAutoClose(false);
        progress_->setAutoReset(false);
        connect(progress_, &QProgressDialog::canceled, this, &PagePublishing::Cancel);
        progress_->show();
    }
    // A copy for the thread, which never reads progress_; the queued step checks progress_ on the
    // GUI thread, where Finish may already have cleared it.
    const bool showProgress = progress_ != nullptr;
    worker_ = std::thread([this, dest, options, showProgress, page = std::move(page)] {
        const auto askHostKey = [this](const std::string& host, const std::string& fingerprint) {
            bool trusted = false;
            // The question runs on this object's thread while the worker waits, so writing to the
            // worker's local trusted by reference stays in step.
            QMetaObject::invokeMethod(
                this, [&] { trusted = AskHostKey(host, fingerprint); }, Qt::BlockingQueuedConnection);
            return trusted;
        };
        const auto onProgress = [this, showProgress](std::size_t sent, std::size_t total) {
            if (!showProgress || total == 0) return;
            // Zero totals are skipped to avoid dividing by zero; 30 of 120 bytes gives 3000 / 120
            // = 25.
            const int percent = static_cast<int>(sent * 100 / total);
            QMetaObject::invokeMethod(
                this,
                [this, percent] {
                    if (progress_) progress_->setValue(percent);
                },
                Qt::QueuedConnection);
        };
        const net::PublishOutcome outcome = job_->Publish(dest, page, options, askHostKey, onProgress);
        // Queued, so Finish runs on the GUI thread after the worker has handed over its outcome.
        QMetaObject::invokeMethod(
            this, [this, outcome, dest] { Finish(outcome, dest); }, Qt::QueuedConnection);
    });
    return true;
}

bool PagePublishing::AskHostKey(const std::string& host, const std::string& fingerprint) {
    return notices_.AskYesNo(host + " has not been seen before. Its host key has this fingerprint:\r\n\r\n" +
                             fingerprint +
                             "\r\n\r\nCompare it with the one the server's owner gives you. Trust this key and "
                             "publish?");
}

void PagePublishing::Finish(const net::PublishOutcome& outcome, const PublishDestination& dest) {
    // Ends the thread that queued this call, which frees worker_ for the next Start.
    if (worker_.joinable()) worker_.join();
    delete progress_;
    progress_ = nullptr;
    if (outcome.Done()) {
        emit Ended(true, "Published to " + ToQt(PublishedPageAddress(dest)));
        return;
    }
    // A refused password is not offered again.
    if (outcome.error == net::PublishError::AuthenticationFailed) passwords_.erase(dest.address);
    emit Ended(false, ToQt(outcome.message));
}

}  // namespace kiv
