#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// Where the weight stands in a frame and how it is read, for one weighbridge.
struct IndicatorCut
{
    enum class Conversion { AsSent, Reversed, Scaled };
    Conversion conversion = Conversion::AsSent;
    int start = 0;   // 1-based
    int length = 0;
    int threshold = 0;   // the buffer must hold more than this many bytes
    int decimals = 0;   // Scaled only: 1 to 3

    // nullopt when the weighbridge has no usable settings: no reading is taken then.
    static std::optional<IndicatorCut> forWeighbridge(const QString &weighbridge);
    // The live reading a frame gives, or nullopt when the frame holds none.
    std::optional<QString> reading(const QByteArray &frame) const;
    // Whether the frame is long enough to hold the weight's place: a shorter one is a fragment.
    bool reaches(const QByteArray &frame) const;
};

// The weight's place in the text of a TCP indicator.
struct TcpCut
{
    int start = 0;
    int length = 0;

    static std::optional<TcpCut> load();
    // The cut as it stands (blanks, zeros and units kept), when it holds a number.
    std::optional<QString> reading(const QByteArray &frame) const;
    bool reaches(const QByteArray &frame) const;
};
