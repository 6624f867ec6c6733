/*
 * Runs the source on a worker thread that reads 1 MiB pieces into a queue of at most four. read()
 * copies from the front piece, and both sides share a mutex and a condition variable. Emptied
 * pieces go back to the worker as spare room. The worker stops at the source's end or failure, or
 * when the destructor sets stopped and joins it.
 */
#include "platform/ReadAhead.h"

#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace {
constexpr qsizetype pieceSize = 1 << 20;
}

struct ReadAhead::State
{
    SheetStream::Source source;
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<QByteArray> pieces;
    std::vector<QByteArray> spare;   // pieces read, their room to be filled again
    QByteArray current;
    qsizetype at = 0;
    qsizetype last = 1;   // what the source gave last: 0 at its end, -1 on a failure
    bool stopped = false;
    std::thread thread;
};

ReadAhead::ReadAhead(SheetStream::Source source) : m_state(std::make_unique<State>())
{
    State &s = *m_state;
    s.source = std::move(source);
    s.thread = std::thread([&s] {
        for (;;) {
            qsizetype n = -1;
            QByteArray piece;
            {
                std::lock_guard lock(s.mutex);
                if (!s.spare.empty()) {
                    piece = std::move(s.spare.back());
                    s.spare.pop_back();
                }
            }
            try {
                piece.resize(pieceSize);
                // The source is called outside the lock, so the reader can drain the queue in the
                // meantime.
                n = s.source(piece.data(), piece.size());
                piece.resize(qMax<qsizetype>(0, n));
            } catch (const std::exception &) {   // above all bad_alloc
                // An exception counts as a failure of the source, so read() reports -1.
                n = -1;
            }
            std::unique_lock lock(s.mutex);
            s.changed.wait(lock, [&] { return s.pieces.size() < 4 || s.stopped; });
            if (s.stopped)
                return;
            if (n > 0)
                s.pieces.push_back(std::move(piece));
            else
                s.last = n;
            s.changed.notify_all();
            if (n <= 0)
                return;
        }
    });
}

ReadAhead::~ReadAhead()
{
    {
        std::lock_guard lock(m_state->mutex);
        m_state->stopped = true;
        m_state->changed.notify_all();
    }
    m_state->thread.join();
}

qsizetype ReadAhead::read(char *to, qsizetype room)
{
    State &s = *m_state;
    if (s.at == s.current.size()) {
        std::unique_lock lock(s.mutex);
        s.changed.wait(lock, [&] { return !s.pieces.empty() || s.last <= 0; });
        // Queued pieces are all handed out before the end or a failure is reported.
        if (s.pieces.empty())
            return s.last;
        s.spare.push_back(std::exchange(s.current, std::move(s.pieces.front())));
        s.pieces.pop_front();
        s.at = 0;
        s.changed.notify_all();
    }
    // Each call copies from one piece only, so it may return fewer bytes than room while more are
    // queued.
    const qsizetype n = qMin(room, s.current.size() - s.at);
    std::memcpy(to, s.current.constData() + s.at, size_t(n));
    s.at += n;
    return n;
}
