// The screen's way into its save command: Print, the unattended key and the function keys go
// through here.
#include "screens/weighing/weightment.h"

weightment::SaveResult weightment::saveSlip(const SaveOptions &options, const SavedSlipStep &beforeAfterSaveSteps)
{
    return saveCommand->save(options, beforeAfterSaveSteps);
}
