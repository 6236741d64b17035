#pragma once

#include <QMetaObject>
#include <QObject>
#include <QString>

#include <memory>
#include <thread>
#include <utility>

#include "gui/ProgramModules.h"

namespace kiv {

// A job of the network module as a window runs it: made by the module's maker on first need,
// run on a thread of its own, its results handed to the window's thread, cancelled and waited
// for when the window stops it or goes. `Job` has `Cancel()`, safe from any thread while it runs.
// Declared after everything the job's thread touches, so it goes first and stops that thread.
template <class Job>
class ModuleJobRunner {
public:
    using Maker = Job* (*)();

    // `window` receives what Post hands over; `makerSymbol` names the module's maker of the job.
    ModuleJobRunner(QObject* window, const char* makerSymbol) : window_(window), makerSymbol_(makerSymbol) {}
    ~ModuleJobRunner() { Stop(); }
    ModuleJobRunner(const ModuleJobRunner&) = delete;
    ModuleJobRunner& operator=(const ModuleJobRunner&) = delete;

    // Loads the module and makes the job unless it is made already; false with the reason in `why`.
    bool Load(QString& why) {
        if (job_) return true;
        if (const auto make = reinterpret_cast<Maker>(ResolveModuleSymbol(NetModule, makerSymbol_, why)))
            job_.reset(make());
        return job_ != nullptr;
    }
    bool Loaded() const { return job_ != nullptr; }
    Job* operator->() const { return job_.get(); }

    // Runs `work(job)` on a thread of its own; one run at a time.
    template <class Work>
    void Run(Work work) {
        worker_ = std::thread([job = job_.get(), work = std::move(work)]() mutable { work(*job); });
    }
    bool Running() const { return worker_.joinable(); }

    // From the job's thread: `deliver` runs later on the window's thread, unless the window is gone.
    template <class Deliver>
    void Post(Deliver deliver) const {
        QMetaObject::invokeMethod(window_, std::move(deliver), Qt::QueuedConnection);
    }

    void Cancel() {
        if (job_) job_->Cancel();
    }
    // Waits for the run on its way to end.
    void Join() {
        if (worker_.joinable()) worker_.join();
    }
    // Cancels the run on its way and waits for it; nothing when none is.
    void Stop() {
        if (!Running()) return;
        Cancel();
        Join();
    }

private:
    QObject* window_;
    const char* makerSymbol_;
    std::unique_ptr<Job> job_;
    std::thread worker_;
};

}  // namespace kiv
