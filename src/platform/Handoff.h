#pragma once

#include <QString>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// Items handed from one thread to another a batch at a time; the giver waits while the taker is
// far behind, so that only a few batches stand in memory.
template <typename T>
class Handoff
{
public:
    using Batch = std::vector<T>;

    // False when the taker has stopped.
    bool push(Batch batch)
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [&] { return m_batches.size() < 8 || m_cancelled; });
        if (m_cancelled)
            return false;
        m_batches.push_back(std::move(batch));
        m_changed.notify_all();
        return true;
    }
    void close(bool ok, const QString &error = {})
    {
        std::lock_guard lock(m_mutex);
        m_closed = true;
        m_ok = ok;
        m_error = error;
        m_changed.notify_all();
    }
    void cancel()
    {
        std::lock_guard lock(m_mutex);
        m_cancelled = true;
        m_changed.notify_all();
    }
    // The next item, or null when there is none; then ok() tells whether all came.
    T *peek()
    {
        if (m_at < m_current.size())
            return &m_current[m_at];
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [&] { return !m_batches.empty() || m_closed || m_cancelled; });
        if (m_batches.empty())
            return nullptr;
        m_current = std::move(m_batches.front());
        m_batches.pop_front();
        m_at = 0;
        m_changed.notify_all();
        return m_current.empty() ? nullptr : &m_current[0];
    }
    void pop() { ++m_at; }
    // Items handed back without waiting, for the giver to use again; at most a few are kept.
    void offer(Batch batch)
    {
        std::lock_guard lock(m_mutex);
        if (m_batches.size() < 12)
            m_batches.push_back(std::move(batch));
    }
    Batch takeOffered()
    {
        std::lock_guard lock(m_mutex);
        if (m_batches.empty())
            return {};
        Batch batch = std::move(m_batches.front());
        m_batches.pop_front();
        return batch;
    }
    bool ok(QString *error)
    {
        std::lock_guard lock(m_mutex);
        *error = m_error;
        return m_ok;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Batch> m_batches;
    Batch m_current;
    size_t m_at = 0;
    bool m_closed = false;
    bool m_ok = false;
    bool m_cancelled = false;
    QString m_error;
};

// Runs `work` on a thread that is told to stop and joined when this ends.
template <typename T>
class Worker
{
public:
    Worker(Handoff<T> &handoff, std::function<void()> work) : m_handoff(handoff), m_thread(std::move(work)) {}
    ~Worker()
    {
        m_handoff.cancel();
        m_thread.join();
    }

private:
    Handoff<T> &m_handoff;
    std::thread m_thread;
};
