// A GSM modem's answer, judged as the station judges it.
#include "domain/devices/GsmModem.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Latin-1 turns each byte into one character, so any input makes a valid answer string.
    const QString answer = QString::fromLatin1(reinterpret_cast<const char *>(data), qsizetype(size));
    (void)GsmModem::ModemIsOk(answer);
    (void)GsmModem::ModemIsAnyError(answer);
    (void)GsmModem::failureText(answer);
    // Made once and kept across all inputs.
    static GsmModem modem;
    (void)modem.ModemExpectOk(answer, false);
    (void)modem.ModemExpectEnding(answer, QStringLiteral("> "), false);
    return 0;
}
