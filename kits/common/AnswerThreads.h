#pragma once

#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace kits {

// The threads a simulated kit gives its answers on. Any thread may add one;
// JoinAll waits for every thread added so far.
class AnswerThreads {
public:
    AnswerThreads() = default;
    ~AnswerThreads() { JoinAll(); }
    AnswerThreads(const AnswerThreads&) = delete;
    AnswerThreads& operator=(const AnswerThreads&) = delete;

    template <typename Work>
    void Start(Work&& work) {
        std::lock_guard lock(_mutex);
        _threads.emplace_back(std::forward<Work>(work));
    }

    void JoinAll() {
        std::vector<std::thread> threads;
        {
            std::lock_guard lock(_mutex);
            threads.swap(_threads);
        }
        for (auto& thread : threads)
            if (thread.joinable()) thread.join();
    }

private:
    std::mutex _mutex;
    std::vector<std::thread> _threads;
};

}  // namespace kits
