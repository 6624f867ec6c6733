#pragma once

// Only for tests linked with the domain's layer: the support library itself does not see it.
#include "domain/weighing/SlipValues.h"

namespace SlipFixture {
// The boxes of slip 15 of vehicle MH12AB1234, weighed in and out on 5 January 2024, as the mail and
// the SMS send it.
inline SlipTexts completedBoxes()
{
    SlipTexts slip;
    slip.slipNo = QStringLiteral("15");
    slip.vehicleNo = QStringLiteral("MH12AB1234");
    slip.charge = QStringLiteral("50");
    slip.gross = QStringLiteral("15000");
    slip.grossDate = QStringLiteral("05/01/2024");
    slip.grossTime = QStringLiteral("10:15");
    slip.tare = QStringLiteral("6000");
    slip.tareDate = QStringLiteral("05/01/2024");
    slip.tareTime = QStringLiteral("11:40");
    slip.net = QStringLiteral("9000");
    return slip;
}
}
