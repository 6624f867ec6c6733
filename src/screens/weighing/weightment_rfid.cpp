// The card (RFID) flow of the weighing screen, as a part given the reader, the tag box and the boxes
// a tag fills; the unattended key's save and ticket are the screen's.
#include "screens/weighing/weightment.h"

#include "screens/weighing/WeighingCardFlow.h"

#include "domain/ticket/SlipTicket.h"
#include "domain/weighing/LiveReading.h"

// Gathers the widgets the card flow reads and fills, and the screen callbacks it may call, then
// creates the flow with this screen as its parent. The constructor reaches this through
// connectHandlers, after every named control exists. F8_Unattended and busy use cardFlow without a
// check, so they depend on this having run first.
void weightment::connectRfidReader()
{
    const WeighingCardFlow::Controls controls{.reader = MSComm3,
                                              .tag = Text30,
                                              .logoutTimer = Timer4,
                                              .user = Label27,
                                              .status = Label44,
                                              .party = Combo1,
                                              .material = Combo3,
                                              .supplier = Combo17,
                                              .transporter = Combo5,
                                              .source = Combo7,
                                              .destination = Combo4,
                                              .vehicle = Text2,
                                              .price = Text28,
                                              .gross = Text3,
                                              .tare = Text4,
                                              .tareDate = Text10,
                                              .tareTime = Text13,
                                              .net = Text5,
                                              .charge = Text8};
    // Each callback captures this. The flow can then ask whether the live reading is steady, log
    // out after a command, send a function key or run the unattended save, all without holding the
    // screen's own type.
    WeighingCardFlow::Screen screen{.liveReadingSteady = [this] { return liveReading->steady(); },
                                    .logOutAfterCommand = [this] { return logOutAfterCommand(); },
                                    .sendFunctionKey = [this](Qt::Key key) { sendFunctionKey(key); },
                                    .saveUnattended = [this] { return saveUnattended(); }};
    cardFlow = new WeighingCardFlow(controls, capturing, std::move(screen), this);
}

void weightment::F8_Unattended() { cardFlow->unattended(); }

// The screen counts as busy while a save-style command runs or while the card flow is still
// filling fields from a tag. Either one alone is enough.
bool weightment::busy() const { return commandRunning() || cardFlow->tagFillRunning(); }

// Returns nullopt when the save reports Ignored. Otherwise it returns the save command's
// unsavedWords. The step passed to saveSlip builds the unattended-key ticket from the slip being
// saved and then gives focus back to the screen.
std::optional<QString> weightment::saveUnattended()
{
    const SaveResult result = saveSlip(SaveOptions::unattendedKey(), [this](const SlipValues &slip) {
        SlipTicket::forUnattendedKey([this, &slip] { return ticketView(slip); });
        setFocus();
    });
    if (result == SaveResult::Ignored)
        return std::nullopt;
    return saveCommand->unsavedWords();
}
