#include "foundation/save/save_writer.h"

#include "foundation/save/save_file.h"
#include "platform/engine/application.h"
#include "platform/tasks/synchronization_context.h"

namespace pev {

SaveWriter& SaveWriter::Instance() {
    static SaveWriter writer;
    return writer;
}

SaveWriter::SaveWriter() : thread_([this] { Run(); }) {
    // The game may be killed from here on: what was changed must be on disk first.
    appEvents_ += engine::Application::quitting().Subscribe([this] { WaitUntilIdle(); });
    appEvents_ += engine::Application::pauseChanged().Subscribe([this](bool paused) {
        if (paused) WaitUntilIdle();
    });
    appEvents_ += engine::Application::focusChanged().Subscribe([this](bool focused) {
        if (!focused) WaitUntilIdle();
    });
}

SaveWriter::~SaveWriter() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    workReady_.notify_all();
    thread_.join();  // after the queue is written
}

void SaveWriter::Enqueue(const std::string& path, std::string plainText,
                         std::shared_ptr<const IEncryptor> encryptor, Done done) {
    {
        std::lock_guard lock(mutex_);
        if (auto main = tasks::SynchronizationContext::Main()) main_ = main;
        Job job{std::move(plainText), std::move(encryptor), std::move(done)};
        if (auto it = queued_.find(path); it != queued_.end()) {
            it->second = std::move(job);  // not written yet: only the newest text counts
            // ... and it goes behind everything handed over before it, so a kill never finds
            // this file's newer state on disk without another file's older change.
            std::erase(order_, path);
        } else {
            queued_.emplace(path, std::move(job));
        }
        order_.push_back(path);
    }
    workReady_.notify_one();
    if (waitForEach_)
        WaitUntilIdle();
    else
        DeliverCompleted();
}

bool SaveWriter::Busy(const std::string& path) const {
    return running_ == path || queued_.contains(path);
}

void SaveWriter::WaitUntilIdle() {
    {
        std::unique_lock lock(mutex_);
        jobDone_.wait(lock, [this] { return order_.empty() && running_.empty(); });
    }
    DeliverCompleted();
}

void SaveWriter::WaitFor(const std::string& path) {
    {
        std::unique_lock lock(mutex_);
        jobDone_.wait(lock, [&] { return !Busy(path); });
    }
}

void SaveWriter::DeliverCompleted() {
    std::vector<std::pair<Done, Result<void>>> ready;
    {
        std::lock_guard lock(mutex_);
        ready.swap(completed_);
        deliveryPosted_ = false;
    }
    for (auto& [done, outcome] : ready) {
        if (done) done(outcome);
    }
}

void SaveWriter::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        workReady_.wait(lock, [this] { return stopping_ || !order_.empty(); });
        if (order_.empty()) return;  // stopping, and everything is written
        running_ = std::move(order_.front());
        order_.pop_front();
        auto node = queued_.extract(running_);
        Job job = std::move(node.mapped());
        lock.unlock();

        Result<void> outcome = SaveFile::WriteText(running_, job.text, *job.encryptor);

        lock.lock();
        completed_.emplace_back(std::move(job.done), std::move(outcome));
        running_.clear();
        std::shared_ptr<tasks::SynchronizationContext> main;
        if (!deliveryPosted_) {
            main = main_.lock();
            deliveryPosted_ = main != nullptr;
        }
        jobDone_.notify_all();
        if (main) {
            // Posted outside the lock: the main thread may be waiting on it right now.
            lock.unlock();
            const bool posted = main->Post([] { Instance().DeliverCompleted(); });
            lock.lock();
            if (!posted) deliveryPosted_ = false;
        }
    }
}

}  // namespace pev
