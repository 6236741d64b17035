// Part of the module lumora-portal-net: publishing a page (libcurl) and the passwords kept in
// the desktop's keyring (QtKeychain over D-Bus), loaded by the editor when it first publishes.
#include <qt6keychain/keychain.h>
#include <QEventLoop>
#include <QtGlobal>
#include <memory>
#include <mutex>

#include "publishing/PublishJob.h"

namespace kiv {
namespace {

constexpr const char* KeyringService = "lumora-portal-publish";

// Runs a keyring job to its end on the calling thread.
bool Finish(QKeychain::Job& job, std::string& why) {
    job.setAutoDelete(false);
    job.setInsecureFallback(false);  // a password never goes to a plain file when there is no keyring
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    job.start();
    loop.exec();
    if (job.error() == QKeychain::NoError) return true;
    why = job.errorString().toStdString();
    return false;
}

class ModulePublishJob : public PublishJob {
public:
    net::PublishOutcome Publish(const PublishDestination& dest, std::string_view page,
                                const net::PublishOptions& options, const net::Publisher::AskHostKey& askHostKey,
                                const net::Publisher::OnProgress& onProgress) override {
        {
            std::lock_guard lock(mutex_);
            publisher_ = std::make_unique<net::Publisher>(options, askHostKey);
            if (cancelled_) publisher_->Cancel();
        }
        net::PublishOutcome outcome = publisher_->Publish(dest, page, onProgress);
        std::lock_guard lock(mutex_);
        publisher_.reset();
        cancelled_ = false;
        return outcome;
    }

    void Cancel() override {
        std::lock_guard lock(mutex_);
        cancelled_ = true;
        if (publisher_) publisher_->Cancel();
    }

    KeyringAnswer ReadPassword(const std::string& key, std::string& password, std::string& why) override {
        QKeychain::ReadPasswordJob job(KeyringService);
        job.setKey(QString::fromStdString(key));
        if (Finish(job, why)) {
            password = job.textData().toStdString();
            return KeyringAnswer::Found;
        }
        return job.error() == QKeychain::EntryNotFound ? KeyringAnswer::NotFound : KeyringAnswer::Unavailable;
    }

    bool StorePassword(const std::string& key, const std::string& password, std::string& why) override {
        QKeychain::WritePasswordJob job(KeyringService);
        job.setKey(QString::fromStdString(key));
        job.setTextData(QString::fromStdString(password));
        return Finish(job, why);
    }

private:
    std::mutex mutex_;
    std::unique_ptr<net::Publisher> publisher_;
    bool cancelled_ = false;
};

}  // namespace
}  // namespace kiv

extern "C" Q_DECL_EXPORT kiv::PublishJob* kiv_make_publish_job() { return new kiv::ModulePublishJob(); }
