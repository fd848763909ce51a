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

void WorkerPool::run(void (*job)(void*), void* context) {
    if (!workers_.empty()) {
        {
            const std::lock_guard lock(mutex_);
            job_ = job;
            context_ = context;
            running_ = static_cast<int>(workers_.size());
            ++round_;
        }
        wake_.notify_all();
    }
    job(context);
    if (workers_.empty()) return;
    std::unique_lock lock(mutex_);
    finished_.wait(lock, [this] { return running_ == 0; });
}

void WorkerPool::work() {
    unsigned long seen = 0;
    for (;;) {
        void (*job)(void*);
        void* context;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return stopping_ || round_ != seen; });
            if (stopping_) return;
            seen = round_;
            job = job_;
            context = context_;
        }
        job(context);
        const std::lock_guard lock(mutex_);
        if (--running_ == 0) finished_.notify_one();
    }
}
