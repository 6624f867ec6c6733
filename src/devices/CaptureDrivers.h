#pragma once

#include <QStringList>

// The names of the machine's video-capture devices, in the order the system lists them.
QStringList captureDriverNames();
