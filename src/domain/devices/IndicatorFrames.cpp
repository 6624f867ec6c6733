#include "domain/devices/IndicatorFrames.h"

namespace {
constexpr char STX = 0x02;
constexpr char ETX = 0x03;
constexpr int longestFrame = 256;   // an endless run without a boundary is noise

bool begins(char c) { return c == STX || c == '='; }
bool ends(char c) { return c == '\r' || c == '\n' || c == ETX; }
}

void IndicatorFrames::reset()
{
    m_pending.clear();
    m_sawBoundary = false;
}

QList<QByteArray> IndicatorFrames::push(const QByteArray &bytes)
{
    QList<QByteArray> frames;
    bool boundaryInRead = false;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes.at(i);
        if (begins(c) || ends(c)) {
            boundaryInRead = true;
            if (!m_pending.isEmpty() && (m_sawBoundary || onlyFrameOfRead(bytes, i)))
                frames << m_pending;
            m_pending.clear();
            m_sawBoundary = true;
            if (begins(c))
                m_pending.append(c);
            continue;
        }
        m_pending.append(c);
        if (m_pending.size() > longestFrame)
            m_pending.clear();
    }
    if (!boundaryInRead && !m_sawBoundary && !bytes.isEmpty()) {
        // An indicator that sends no boundaries at all: each read is a frame.
        frames << m_pending;
        m_pending.clear();
    }
    return frames;
}

QByteArray IndicatorFrames::begunFrame() const
{
    return !m_pending.isEmpty() && begins(m_pending.at(0)) ? m_pending : QByteArray();
}

bool IndicatorFrames::onlyFrameOfRead(const QByteArray &bytes, qsizetype end)
{
    // The first segment after opening is whole only when it began the read, was ended by a
    // terminator, and nothing but terminators follows it.
    if (!ends(bytes.at(end)) || m_pending.size() != end)
        return false;
    for (qsizetype i = end + 1; i < bytes.size(); ++i)
        if (!ends(bytes.at(i)))
            return false;
    return true;
}
