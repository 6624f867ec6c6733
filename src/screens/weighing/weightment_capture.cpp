// The live reading and the weight capture of the weighing screen, as a part given the weight boxes.
#include "screens/weighing/weightment.h"

#include "screens/weighing/WeighingCapture.h"
#include "screens/weighing/WeighingPasswordFrames.h"

#include "platform/LockableComboBox.h"

#include <QLineEdit>

// Builds the live-reading part, replacing any earlier one. It gets the screen's weight boxes,
// live-reading box, net box, confirm hint, Print button, vehicle-type list and user label, plus
// the indicator, live reading, capture state and slip mode. Its callbacks show the unlock password
// frame, move focus on and hand over the speech voice.
void weightment::connectLiveReading()
{
    capture = std::make_unique<WeighingCapture>(
        WeighingCapture::Controls{.live = Text14,
                                  .weights = weightBoxes(),
                                  .net = Text5,
                                  .confirmHint = Label31,
                                  .print = Command8,
                                  .vehicleType = Combo13,
                                  .user = Label27},
        *indicator, *liveReading, capturing, slipMode,
        WeighingCapture::Screen{.showUnlock = [this] { passwordFrames->show(WeighingPasswordFrames::Which::Unlock); },
                                .focusNext = [this] { focusNextChild(); },
                                .voice = [this] { return speechVoice.get(); }});
    // A weighbridge number change sends F3, refreshes the pending list and reopens the indicator
    // port.
    connect(Text23, &QLineEdit::textChanged, this, &weightment::Text23_Change);
}

WeightBoxControls weightment::weightBoxes() const
{
    return {.gross = Text3,
            .grossMode = Text6,
            .grossDate = Text9,
            .grossTime = Text12,
            .tare = Text4,
            .tareMode = Text7,
            .tareDate = Text10,
            .tareTime = Text13};
}

bool weightment::captureWeight(bool gross)
{
    // Must run after connectLiveReading, which makes capture. True takes the gross side, false the
    // tare side.
    return capture->take(gross ? WeightCapture::Side::Gross : WeightCapture::Side::Tare);
}
