#pragma once

#include "db/Settings.h"
#include "domain/weighing/AfterSaveResult.h"
#include "domain/weighing/SlipValues.h"

// The e-mail of a slip with both weights to the station's one recipient (`email`, subject
// `subject` followed by the slip number), when `actemail` is on.
class SlipMail
{
public:
    // Both weights are other than 0.
    static bool hasBothWeights(const SlipValues &slip);
    // Sends when `actemail` of the settings row `other` is on and the slip has both weights; the
    // mode flags are not looked at. A failure is shown in a box as well.
    static AfterSaveResult send(const SlipValues &slip, const Settings::Values &other);

    static QString subject(const QString &prefix, const SlipValues &slip);
    static QString htmlBody(const SlipValues &slip);
};
