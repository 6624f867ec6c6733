// weighbridge-indicator-sim: plays weight-indicator frames on a serial device or to TCP clients.
//   --serial DEVICE | --tcp PORT   where to send
//   --format NAME                  frame family
//   --weight KG                    the weight shown (default 12340)
//   --scenario fixed|drive-on|noise|garbage|silence|split|merged
//   --rate N                       frames a second (default 8)
#include "FrameGenerator.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

using namespace IndicatorSim;

// Parses the options, opens one output, then sends on a timer for the chosen scenario until the
// process is stopped. Exit code 2 means bad arguments, and 1 means an output that could not be
// opened.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser args;
    args.addHelpOption();
    args.addOption({QStringLiteral("serial"), QStringLiteral("Serial device to write to."), QStringLiteral("device")});
    args.addOption({QStringLiteral("tcp"), QStringLiteral("TCP port to serve on 127.0.0.1."), QStringLiteral("port")});
    args.addOption({QStringLiteral("format"), QStringLiteral("Frame family: ") + formatNames(), QStringLiteral("name"),
                    QStringLiteral("stx")});
    args.addOption(
        {QStringLiteral("weight"), QStringLiteral("Weight in kg."), QStringLiteral("kg"), QStringLiteral("12340")});
    args.addOption({QStringLiteral("scenario"),
                    QStringLiteral("fixed, drive-on, noise, garbage, silence, split, merged"), QStringLiteral("name"),
                    QStringLiteral("fixed")});
    args.addOption(
        {QStringLiteral("rate"), QStringLiteral("Frames a second."), QStringLiteral("n"), QStringLiteral("8")});
    args.process(app);

    Format format;
    if (!parseFormat(args.value(QStringLiteral("format")), &format)) {
        qCritical("unknown format; one of: %s", qPrintable(formatNames()));
        return 2;
    }
    const double weight = args.value(QStringLiteral("weight")).toDouble();
    const QString scenario = args.value(QStringLiteral("scenario"));
    // A rate below 1, or text that is not a number, becomes 1 frame a second.
    const int rate = qMax(1, args.value(QStringLiteral("rate")).toInt());

    int fd = -1;
    QTcpServer server;
    QList<QTcpSocket *> clients;
    // When both outputs are given, --serial wins and the TCP server stays closed.
    if (args.isSet(QStringLiteral("serial"))) {
        fd = ::open(QFile::encodeName(args.value(QStringLiteral("serial"))).constData(), O_RDWR | O_NOCTTY);
        if (fd < 0) {
            qCritical("cannot open %s", qPrintable(args.value(QStringLiteral("serial"))));
            return 1;
        }
        termios t{};
        if (tcgetattr(fd, &t) == 0) {
            // Raw mode keeps the frame bytes, CR and LF among them, from being translated or held
            // back by line; the line speed is left as the device has it.
            cfmakeraw(&t);
            tcsetattr(fd, TCSANOW, &t);
        }
    } else if (args.isSet(QStringLiteral("tcp"))) {
        if (!server.listen(QHostAddress::LocalHost, quint16(args.value(QStringLiteral("tcp")).toUInt()))) {
            qCritical("cannot listen: %s", qPrintable(server.errorString()));
            return 1;
        }
        // Each accepted client is kept and gets every later send; it sees no frames sent before it
        // connected.
        QObject::connect(&server, &QTcpServer::newConnection, [&] {
            while (QTcpSocket *s = server.nextPendingConnection())
                clients << s;
        });
    } else {
        qCritical("give --serial DEVICE or --tcp PORT");
        return 2;
    }

    // Writes the same bytes to the serial device, if one is open, and to every connected client; a
    // short or failed serial write is not retried.
    auto send = [&](const QByteArray &bytes) {
        if (fd >= 0) {
            [[maybe_unused]] const ssize_t n = ::write(fd, bytes.constData(), size_t(bytes.size()));
        }
        for (QTcpSocket *c : std::as_const(clients))
            c->write(bytes);
    };

    // The forty weights are made once with the default seed, so drive-on replays the same approach
    // on every run.
    const QList<double> truck = driveOn(weight, 40);
    int tick = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        // tick advances on every timeout, silence included, so the counted scenarios stay in step
        // with time.
        const int n = tick++;
        if (scenario == QLatin1String("silence"))
            return;
        if (scenario == QLatin1String("drive-on")) {
            // After the 40th frame the last weight repeats; frames from index 26 on are marked
            // stable, the earlier ones in motion.
            send(frame(format, truck.at(qMin(n, int(truck.size()) - 1)), n >= truck.size() * 2 / 3));
        } else if (scenario == QLatin1String("noise")) {
            // Each frame is the weight, 10 kg below it or 10 kg above it, and is always marked
            // stable.
            send(frame(format, weight + (int(QRandomGenerator::global()->bounded(3)) - 1) * 10.0));
        } else if (scenario == QLatin1String("garbage")) {
            // Ticks 0, 3, 6 and so on send 9 random bytes seeded by the tick, so every run repeats
            // the same garbage.
            send(n % 3 == 0 ? garbage(9, quint32(n)) : frame(format, weight));
        } else if (scenario == QLatin1String("split")) {
            // A 15-byte frame goes out as three 5-byte writes in the same tick.
            for (const QByteArray &piece : splitAcrossReads(frame(format, weight), 5))
                send(piece);
        } else if (scenario == QLatin1String("merged")) {
            // Only ticks 2, 5, 8 and so on send, with three frames in one write, so the average
            // stays one frame per tick.
            if (n % 3 == 2)
                send(frame(format, weight) + frame(format, weight) + frame(format, weight));
        } else {
            // Any other scenario name, fixed included, sends the plain weight on every tick.
            send(frame(format, weight));
        }
    });
    // The interval is in milliseconds, so rate 8 gives 125.
    timer.start(1000 / rate);
    return QCoreApplication::exec();
}
