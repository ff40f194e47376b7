/*
 * A jthread waits on changed_ until busy_ is set, runs job_ outside the lock, then stores any
 * exception and clears busy_. Start and Wait block on the same condition until busy_ is false, and
 * Wait rethrows a stored exception once.
 */
#include "base/SerialWorker.h"

#include <utility>

namespace tallowby {

SerialWorker::SerialWorker() : thread_([this](const std::stop_token& stop) { Run(stop); }) {}

SerialWorker::~SerialWorker() {
    {
        std::unique_lock lock(mutex_);
        // The running job finishes before the thread is asked to stop.
        changed_.wait(lock, [this] { return !busy_; });
    }
    thread_.request_stop();
    changed_.notify_all();
}

void SerialWorker::Start(Job job, const Waiting& whileWaiting) {
    Wait(whileWaiting);
    {
        std::lock_guard lock(mutex_);
        job_ = std::move(job);
        busy_ = true;
    }
    changed_.notify_all();
}

void SerialWorker::Wait(const Waiting& whileWaiting) {
    std::unique_lock lock(mutex_);
    // Wakes every kWaitInterval to call whileWaiting without the lock held, so the job can finish
    // meanwhile.
    while (!changed_.wait_for(lock, kWaitInterval, [this] { return !busy_; })) {
        if (!whileWaiting) continue;
        lock.unlock();
        whileWaiting();
        lock.lock();
    }
    // exchange clears the failure so it is thrown only once.
    if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
}

void SerialWorker::Run(const std::stop_token& stop) {
    std::unique_lock lock(mutex_);
    // This overload returns false once a stop is requested, which ends the thread.
    while (changed_.wait(lock, stop, [this] { return busy_; })) {
        Job job = std::move(job_);
        lock.unlock();
        std::exception_ptr failure;
        try {
            job();
        } catch (...) {
            failure = std::current_exception();
        }
        job = nullptr;  // what the job held is let go on this thread, not the caller's
        lock.lock();
        failure_ = failure;
        busy_ = false;
        changed_.notify_all();
    }
}

}  // namespace tallowby
