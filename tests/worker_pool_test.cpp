// The pool's threads sleep between jobs and the caller may sleep at a job's end: every sleep must
// end, on every system and standard library, and the pool must size itself by the process's
// cores.
#include "cpu/worker_pool.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "process.hpp"

namespace {

// A job's context: who took part, whether the caller stays in the job until every worker has
// come, and how long the workers stay in it.
struct Job {
    std::thread::id caller;
    int wait_for;
    std::chrono::microseconds worker_time;
    std::atomic<int> taken{0};
};

void take_part(void* context) {
    Job& job = *static_cast<Job*>(context);
    job.taken.fetch_add(1);
    if (std::this_thread::get_id() == job.caller) {
        while (job.taken.load() < job.wait_for) relax();
        return;
    }
    const auto until = std::chrono::steady_clock::now() + job.worker_time;
    while (std::chrono::steady_clock::now() < until) relax();
}

// Fails the test, rather than leaving it to hang, when `limit` passes without `work` calling the
// progress function it is given: a slow or crowded machine makes every job slower, while a lost
// wake-up stops them for good, so only a job that never ends is taken for one.
template <class Work>
void making_progress(std::chrono::seconds limit, const char* what, Work work) {
    std::atomic<long> steps{0};
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
    std::thread watchdog([&] {
        std::unique_lock<std::mutex> lock(mutex);
        long seen = -1;
        auto since = std::chrono::steady_clock::now();
        while (!ended.wait_for(lock, std::chrono::milliseconds(100), [&] { return done; })) {
            const auto now = std::chrono::steady_clock::now();
            if (const long n = steps.load(); n != seen) {
                seen = n;
                since = now;
            } else if (now - since > limit) {
                std::fprintf(stderr,
                             "%s: no job ended for %d s after %ld had, a wake-up was lost\n", what,
                             static_cast<int>(limit.count()), n);
                std::fflush(stderr);
                std::_Exit(1);
            }
        }
    });
    work([&] { steps.fetch_add(1); });
    {
        std::lock_guard<std::mutex> lock(mutex);
        done = true;
    }
    ended.notify_one();
    watchdog.join();
}

// A lost wake-up leaves a worker asleep through a job or through the call to leave (the pool's
// end never returns), or the caller asleep at a job's end with every worker gone. Most jobs
// keep the caller until every worker has come; some let it go at once, so that workers come
// late to a closed job; in some the workers outstay the caller's awake wait, so that it sleeps;
// and every pool ends right after a job.
TEST(WorkerPool, NoWakeUpIsLostOverManyShortJobsAndPoolEnds) {
    making_progress(std::chrono::seconds(10 * timeout_scale()), "worker pool", [](auto progress) {
        const int sizes[] = {2, 3, 5, usable_cores() > 5 ? usable_cores() : 8};
        for (int round = 0; round < 160; ++round, progress()) {  // after each pool's end
            WorkerPool pool(sizes[round % 4]);
            for (int j = 0; j < 12; ++j, progress()) {
                const bool outstay = (round + j) % 6 == 0;
                Job job{std::this_thread::get_id(), j % 4 == 3 ? 1 : pool.threads(),
                        outstay ? WorkerPool::longest_awake_wait + std::chrono::microseconds(300)
                                : std::chrono::microseconds(j % 3 * 20)};
                pool.start(take_part, &job);
                pool.finish();
                ASSERT_GE(job.taken.load(), 1);
                ASSERT_LE(job.taken.load(), pool.threads());
            }
        }
    });
}

// One usable core: the pool of the program is the caller alone, and starts no thread.
TEST(WorkerPool, CountsTheCoresOfTheAffinitySet) {
    const int cores = affinity_cores();
    ASSERT_GT(cores, 0);
    ASSERT_TRUE(limit_affinity_to_first_core());
    EXPECT_EQ(usable_cores(), 1);
    ASSERT_TRUE(restore_affinity());
    EXPECT_EQ(usable_cores(), cores);
}

}  // namespace
