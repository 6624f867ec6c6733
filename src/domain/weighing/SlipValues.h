#pragma once

#include <QString>
#include <array>

// The slip as the weighing screen shows it: the texts of its boxes, read at the moment a command
// needs them. Saving, the after-save steps and the tickets all work from this.
struct SlipValues
{
    QString slipNo;          // Text1
    QString weighbridge;     // Text23
    QString vehicleNo;       // Text2
    QString party;           // Combo1
    QString supplier;        // Combo17
    QString vehicleType;     // Combo13
    QString material;        // Combo3
    QString gross;           // Text3
    QString grossMode;       // Text6: "D" from the indicator, "M" typed
    QString grossDate;       // Text9, dd/MM/yyyy as shown
    QString grossTime;       // Text12, HH:mm
    QString tare;            // Text4
    QString tareMode;        // Text7
    QString tareDate;        // Text10
    QString tareTime;        // Text13
    QString net;             // Text5
    QString charge;          // Text8
    QString pricePerTonne;   // Text28
    QString amount;          // Text29
    QString royaltyNo;       // Text11
    QString city;            // Combo16 (village/city)
    QString inOut;           // Combo6
    QString challan;         // Text26
    QString transporter;     // Combo5
    QString source;          // Combo7
    QString destination;     // Combo4
    QString bags;            // Text27
    std::array<QString, 6> userFields;   // Combo2, Combo8, Combo9, Combo10, Combo11, Combo12
    QString picturePath;     // Text25
    QString payment;         // caption of Command18: "CASH" or "DEBIT"
    QString operatorName;    // caption of Label27: the logged-in user
    QString mobile;          // Text24: the SMS mobile number
};
