// A card reader's frame: the first byte gives the tag length the station is set to.
#include "domain/devices/RfidFrame.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const int length = int(int8_t(data[0]));
    const QByteArray input(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    if (input.size() >= RfidFrame::shortest)
        (void)RfidFrame::tag(input, length);
    return 0;
}
