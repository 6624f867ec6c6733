#pragma once

#include <QByteArray>
#include <QList>

// Cuts the indicator's byte stream into frames, so that a weight is always cut from the start of a
// frame: a frame begins at STX or "=" and ends before a CR, LF or ETX or before the next beginning.
// Bytes before the first boundary after the port was opened may be the tail of a frame and are only
// taken when they arrived as one whole terminated frame. A stream without any boundary is taken as
// it comes, one read a frame.
class IndicatorFrames
{
public:
    // Adds what was read from the port and returns the frames it completed, oldest first.
    QList<QByteArray> push(const QByteArray &bytes);
    void reset();
    // The frame still arriving, when its beginning was seen: its first bytes stand in place already.
    QByteArray begunFrame() const;

private:
    bool onlyFrameOfRead(const QByteArray &bytes, qsizetype end);

    QByteArray m_pending;
    bool m_sawBoundary = false;
};
