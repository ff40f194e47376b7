#pragma once
// One job at a time on a thread of its own, so that the caller prepares the next job while the
// last one runs. Start waits for the last job to finish before it hands over the next: at most one
// job is running and none is queued, which keeps what jobs hold in memory to two at a time (the
// running one and the one being prepared). The caller's thread keeps what must stay on it, such as
// progress reports to a form: whileWaiting is called on it about every interval while it waits.
// Use: SerialWorker worker;
//      worker.Start([item = std::move(item)] { Use(*item); }, report);
//      worker.Wait(report);   // before reading what the jobs wrote

#include <chrono>
#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

namespace tallowby {

class SerialWorker {
public:
    using Job = std::function<void()>;
    using Waiting = std::function<void()>;

    SerialWorker();
    ~SerialWorker();  // waits for the running job
    SerialWorker(const SerialWorker&) = delete;
    SerialWorker& operator=(const SerialWorker&) = delete;

    void Start(Job job, const Waiting& whileWaiting = {});
    // Waits for the running job; an exception it threw is thrown here.
    void Wait(const Waiting& whileWaiting = {});

    static constexpr std::chrono::milliseconds kWaitInterval{50};

private:
    void Run(const std::stop_token& stop);

    std::mutex mutex_;
    std::condition_variable_any changed_;
    Job job_;
    bool busy_ = false;
    std::exception_ptr failure_;
    std::jthread thread_;  // last: started once the members it uses exist
};

}  // namespace tallowby
