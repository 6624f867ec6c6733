// The indicator's byte stream cut into frames, the input split into reads: each read is preceded
// by a byte that gives its length; a length of 255 resets the cutter as a port reopened would.
#include "domain/devices/IndicatorFrames.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    IndicatorFrames frames;
    size_t at = 0;
    while (at < size) {
        const size_t length = data[at++];
        if (length == 255) {
            frames.reset();
            continue;
        }
        const size_t n = length < size - at ? length : size - at;
        const QList<QByteArray> done = frames.push(QByteArray(reinterpret_cast<const char *>(data + at), qsizetype(n)));
        (void)done;
        (void)frames.begunFrame();
        at += n;
    }
    return 0;
}
