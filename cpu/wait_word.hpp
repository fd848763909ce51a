// A word that a thread of the pool sleeps on until another thread changes it. Where std::atomic's
// wait is the kernel's wait on an address (board/system.hpp) the word is that atomic alone;
// elsewhere it has a mutex and a condition variable of its own, and the word is changed and the
// sleeper woken under that mutex, under which the sleeper looks at it before it sleeps: a change
// comes either before the look or after the sleep has begun, so no wake-up is lost. Every
// change is an atomic step in the one total order of the program's atomics.
#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>

#include "board/system.hpp"

class WaitWord {
  public:
    unsigned load() const { return word_.load(); }

    // Returns once the word no longer holds `seen`.
    void wait(unsigned seen) {
        if constexpr (atomic_wait_is_kernel_wait) {
            word_.wait(seen);
        } else {
            std::unique_lock<std::mutex> lock(mutex_);
            while (word_.load() == seen) changed_.wait(lock);
        }
    }

    // Raises the word to `value` (it never goes down) and wakes its sleeper.
    void raise(unsigned value) {
        if constexpr (atomic_wait_is_kernel_wait) {
            unsigned held = word_.load();
            while (held < value && !word_.compare_exchange_weak(held, value)) {
            }
            word_.notify_one();
        } else {
            std::lock_guard<std::mutex> lock(mutex_);
            if (word_.load() < value) word_.store(value);
            changed_.notify_one();
        }
    }

    // Adds `delta` (as unsigned arithmetic, so ~0u takes one away) and wakes the sleeper when
    // the word comes to zero: a count of threads that one thread waits to see empty.
    void add(unsigned delta) {
        if constexpr (atomic_wait_is_kernel_wait) {
            if (word_.fetch_add(delta) + delta == 0) word_.notify_one();
        } else {
            std::lock_guard<std::mutex> lock(mutex_);
            if (word_.fetch_add(delta) + delta == 0) changed_.notify_one();
        }
    }

  private:
    std::atomic<unsigned> word_{0};
    std::mutex mutex_;
    std::condition_variable changed_;
};
