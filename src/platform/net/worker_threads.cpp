/*
 * Runs blocking jobs on a pool of threads that grows on demand. Run queues a job and may start a
 * thread; Loop, on each thread, takes jobs from the front and runs them outside the lock. The
 * queue, the idle count and the stop flag are shared under one mutex.
 */
#include "platform/net/worker_threads.h"

#include <exception>

#include "platform/engine/debug.h"

namespace pev::net {

WorkerThreads::WorkerThreads(std::string name, std::size_t maxThreads)
    : name_(std::move(name)), maxThreads_(maxThreads == 0 ? 1 : maxThreads) {}

WorkerThreads::~WorkerThreads() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        jobs_.clear();
    }
    wake_.notify_all();
    // The lock is released by now, because a waiting Loop must retake it to see the flag and
    // return. threads_ can no longer grow, as Run refuses jobs once stopping_ is set.
    for (auto& t : threads_) {
        if (t.joinable()) t.join();
    }
}

bool WorkerThreads::Run(std::function<void()> job) {
    std::unique_lock lock(mutex_);
    if (stopping_) return false;
    jobs_.push_back(std::move(job));
    // A notified thread counts as idle until it wakes, so idle threads are weighed against all
    // queued jobs: with 1 idle and 2 queued, another thread starts.
    if (idle_ < jobs_.size() && threads_.size() < maxThreads_) {
        threads_.emplace_back([this] { Loop(); });
    }
    lock.unlock();
    wake_.notify_one();
    return true;
}

std::size_t WorkerThreads::ThreadCount() const {
    std::lock_guard lock(mutex_);
    return threads_.size();
}

WorkerThreads& WorkerThreads::Shared() {
    static WorkerThreads pool("net");
    return pool;
}

void WorkerThreads::Loop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        ++idle_;
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        --idle_;
        if (stopping_) return;
        auto job = std::move(jobs_.front());
        jobs_.pop_front();
        lock.unlock();
        try {
            job();
        } catch (const std::exception& e) {
            // A job must report its own failures; this only keeps the thread alive.
            engine::Debug::LogErrorFormat("Unhandled error on the {} worker: {}", name_, e.what());
        } catch (...) {
            engine::Debug::LogErrorFormat("Unhandled error on the {} worker", name_);
        }
        lock.lock();
    }
}

}  // namespace pev::net
