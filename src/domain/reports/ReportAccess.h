#pragma once

// Slips are read for a report only for a logged-in user with the report right; anyone else is
// told so in a box.
namespace ReportAccess {
bool allowed();
}
