/*
 * Checks SerialWorker: jobs handed to Start run one at a time, in the order given, on a thread
 * that is not the caller's. Wait blocks until they end and can run a callback on the caller's
 * thread meanwhile. A job's exception is rethrown by Wait, after which the worker takes new jobs.
 * What a job captures is destroyed on the worker's thread.
 */
#include "base/SerialWorker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <vector>

namespace tallowby {
namespace {

TEST(SerialWorker, RunsOneJobAtATimeInTheOrderGiven) {
    std::vector<int> order;  // written only by jobs, one at a time
    std::atomic<int> running{0};
    std::atomic<int> mostRunning{0};
    {
        SerialWorker worker;
        for (int i = 0; i < 6; ++i) {
            worker.Start([&, i] {
                // mostRunning keeps the highest count of jobs running at once; the sleep widens
                // the window, so any overlap would push it above 1.
                mostRunning = std::max(mostRunning.load(), ++running);
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
                order.push_back(i);
                --running;
            });
        }
        worker.Wait();
        EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    }
    // Checked after the worker has been destroyed at the block's end.
    EXPECT_EQ(mostRunning.load(), 1);
}

TEST(SerialWorker, TheCallerKeepsItsOwnWorkWhileItWaits) {
    SerialWorker worker;
    std::atomic<bool> release{false};
    worker.Start([&] {
        while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    const std::thread::id caller = std::this_thread::get_id();
    int calls = 0;
    bool onCaller = true;
    // The job ends only when the caller's waiting work lets it: a Wait that never called it would hang.
    worker.Wait([&] {
        onCaller = onCaller && std::this_thread::get_id() == caller;
        if (++calls == 3) release = true;
    });
    EXPECT_GE(calls, 3);
    EXPECT_TRUE(onCaller);
}

TEST(SerialWorker, AJobsFailureIsThrownToTheCallerAndTheWorkerGoesOn) {
    SerialWorker worker;
    worker.Start([] { throw std::runtime_error("disk full"); });
    EXPECT_THROW(worker.Wait(), std::runtime_error);
    bool ran = false;
    worker.Start([&] { ran = true; });
    worker.Wait();
    EXPECT_TRUE(ran);
}

TEST(SerialWorker, WhatAJobHoldsIsLetGoOnTheWorkersThread) {
    struct Held {
        std::thread::id* freedOn;
        ~Held() { *freedOn = std::this_thread::get_id(); }
    };
    std::thread::id freedOn;
    SerialWorker worker;
    auto held = std::make_shared<Held>(&freedOn);
    std::thread::id ranOn;
    std::atomic<bool> callerLetGo{false};
    worker.Start([held, &ranOn, &callerLetGo] {
        ranOn = std::this_thread::get_id();
        while (!callerLetGo) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    // The caller drops its reference while the job still runs, so the worker's copy is the last
    // one, and Held is destroyed wherever the worker lets the job go.
    held.reset();
    callerLetGo = true;
    worker.Wait();
    EXPECT_NE(ranOn, std::this_thread::get_id());
    EXPECT_EQ(freedOn, ranOn);
}

}  // namespace
}  // namespace tallowby
