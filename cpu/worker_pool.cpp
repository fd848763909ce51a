#include "worker_pool.hpp"

#ifdef __linux__
#include <sched.h>
#endif

int usable_cores() {
#ifdef __linux__
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0)
        return CPU_COUNT(&set) > 0 ? CPU_COUNT(&set) : 1;
#endif
    const unsigned n = std::thread::hardware_concurrency();
    return n > 0 ? static_cast<int>(n) : 1;
}

WorkerPool::WorkerPool(int threads) {
    workers_.reserve(threads > 1 ? static_cast<std::size_t>(threads - 1) : 0);
    for (int i = 1; i < threads; ++i) workers_.emplace_back([this] { work(); });
}

// The program ends through exit() while the workers sleep between jobs: they are woken to
// leave and joined, so no thread outlives the pool.
WorkerPool::~WorkerPool() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : workers_) t.join();
}

void WorkerPool::start(void (*job)(void*), void* context) {
    const std::lock_guard lock(mutex_);
    job_ = job;
    context_ = context;
    if (workers_.empty()) return;
    open_ = true;
    ++round_;
    wake_.notify_one();  // two workers, who each wake two more (see work)
    wake_.notify_one();
}

// The job is closed before the caller waits, so no worker can reach the context once finish
// has returned.
void WorkerPool::finish() {
    job_(context_);
    if (workers_.empty()) return;
    std::unique_lock lock(mutex_);
    open_ = false;
    finished_.wait(lock, [this] { return inside_ == 0; });
}

void WorkerPool::work() {
    unsigned long seen = 0;
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stopping_ || round_ != seen; });
        if (stopping_) return;
        seen = round_;
        if (!open_) continue;  // woke too late: the job is done
        // Waking a sleeping thread costs the waker tens of microseconds on a virtual machine:
        // spread over the workers as a tree, it does not hold up the caller, who starts at
        // once, and a worker joins the job only after its share of the waking.
        lock.unlock();
        wake_.notify_one();
        wake_.notify_one();
        lock.lock();
        if (!open_ || stopping_) continue;
        ++inside_;
        void (*const job)(void*) = job_;
        void* const context = context_;
        lock.unlock();
        job(context);
        lock.lock();
        if (--inside_ == 0 && !open_) finished_.notify_one();
    }
}
