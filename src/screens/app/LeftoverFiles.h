#pragma once

// The station writes a file under a temporary name and gives it its real name only when it is
// whole; a write that is cut off (the program killed, the power gone) leaves that file behind.
namespace LeftoverFiles {
// Removes such files from the program's folder and its reports folder: files only, and only those
// whose name carries the station's temporary mark (TemporaryFiles). Start-up runs it once it is sure to be the
// only station on its folder, so that no write of its own can be under way.
void remove();
}
