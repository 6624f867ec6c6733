#pragma once

#include <QString>

// Serial port COMn: the device that ports/COMn in the program's folder links to,
// or /dev/ttyS<n-1> when there is no such link.
namespace ComPort {
QString devicePath(int number);
// Whether the port can be opened now; it is closed again at once.
bool exists(int number);
}
