#pragma once

// Deletes every window a test left open (screens, the main window) and what waits to be deleted,
// so that the next test starts without screens.
void deleteAllWindows();
