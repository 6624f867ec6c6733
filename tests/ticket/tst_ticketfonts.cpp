/*
 * Qt Test cases for the ticket font buttons on the Form6 and Form13 designer screens. Each test
 * logs in a station and queues fonts on its scripted dialogs. It then opens a designer, clicks a
 * button, and checks the dialog texts and icons. It also reads the font columns back from the
 * printer row with ID 1. An empty prefix selects the body columns, "h" the heading columns and
 * "add" the address columns.
 */
#include "db/Sql.h"
#include "screens/app/MDIForm1.h"
#include "screens/app/ScreenOpeners.h"
#include "screens/ticket/TicketDesigner.h"
#include "support/TestStation.h"
#include "support/Windows.h"

#include <QPushButton>
#include <QTest>

namespace {
// A fractional point size such as 10.5 is kept through setPointSizeF, so the stored size can be
// compared as a double.
QFont font(const QString &family, double size, bool bold, bool italic)
{
    QFont f(family);
    f.setPointSizeF(size);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

// Looks the button up by object name among the children of whichever screen is active after the
// open; findChild gives null if no child has that name.
QPushButton *button(const QString &designer, const QString &name)
{
    ScreenOpeners::open(designer);
    return MDIForm1::instance()->activeScreen()->findChild<QPushButton *>(name);
}

// name, size, bold, italic of one font of the row
QVariantList storedFont(const QString &prefix)
{
    // The prefix is spliced into the column names, so "h" reads hfoname, hfosize, hfobold and
    // hfoitalic; an empty result gives an empty list.
    const SqlResult r = Sql::run(
        QStringLiteral("select %1foname, %1fosize, %1fobold, %1foitalic from printer where ID = 1").arg(prefix));
    return r.isEmpty() ? QVariantList() : r.rows.first();
}
}

class TicketFontsTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs after every test function, so windows opened by one row are deleted before the next.
    void cleanup() { deleteAllWindows(); }

    void eachButtonStoresItsFont_data()
    {
        QTest::addColumn<QString>("designer");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QFont>("chosen");
        // Each row pairs a designer and button with the column prefix it should write, the
        // confirmation text and the font the dialog returns.
        QTest::newRow("plain body") << "Form6" << "Command1" << "" << "Font settings for ticket updated"
                                    << font("Courier New", 10.5, true, false);
        QTest::newRow("plain heading") << "Form6" << "Command2" << "h" << "Font settings for ticket Header updated"
                                       << font("Times New Roman", 20, false, true);
        QTest::newRow("plain address") << "Form6" << "Command3" << "add" << "Font settings for ticket Address updated"
                                       << font("Verdana", 9, false, false);
        QTest::newRow("pre-printed body")
            << "Form13" << "Command1" << "" << "Font settings for ticket updated" << font("Tahoma", 12, true, true);
    }

    void eachButtonStoresItsFont()
    {
        QFETCH(QString, designer);
        QFETCH(QString, button);
        QFETCH(QString, prefix);
        QFETCH(QString, message);
        QFETCH(QFont, chosen);
        LoggedInStation station;
        // Snapshot of all three column groups, so the loop at the end can prove that only this
        // row's group changed.
        QHash<QString, QVariantList> before;
        for (const QString &p : {QString(), QStringLiteral("h"), QStringLiteral("add")})
            before.insert(p, storedFont(p));
        QFont withEffects = chosen;
        withEffects.setUnderline(true);   // effects are not part of a ticket font
        withEffects.setStrikeOut(true);
        // The dialog hands back the font with underline and strike-out set, while the checks below
        // read only family, size, bold and italic.
        station.dialogs.fonts << withEffects;

        ::button(designer, button)->click();

        QCOMPARE(station.dialogs.texts(), QStringList{message});
        QCOMPARE(station.dialogs.shown.first().icon, Dialogs::Icon::None);
        const QVariantList font = storedFont(prefix);
        QCOMPARE(font.at(0).toString(), chosen.family());
        QCOMPARE(font.at(1).toDouble(), chosen.pointSizeF());
        // Bold and italic are stored as 1 or 0.
        QCOMPARE(font.at(2).toInt(), chosen.bold() ? 1 : 0);
        QCOMPARE(font.at(3).toInt(), chosen.italic() ? 1 : 0);
        for (auto it = before.cbegin(); it != before.cend(); ++it)
            if (it.key() != prefix)
                QCOMPARE(storedFont(it.key()), it.value());
    }

    void cancelStoresNothingAndSaysNothing()
    {
        LoggedInStation station;
        const QVariantList before = storedFont(QString());
        button(QStringLiteral("Form6"), QStringLiteral("Command1"))->click();   // no font queued: cancelled
        QVERIFY(station.dialogs.shown.isEmpty());
        QCOMPARE(storedFont(QString()), before);
    }

    void aMissingFontRowIsReportedAsNotStored()
    {
        LoggedInStation station;
        WB_SQL("delete from printer");
        station.dialogs.fonts << font("Arial", 11, false, false);
        button(QStringLiteral("Form13"), QStringLiteral("Command1"))->click();
        QCOMPARE(station.dialogs.texts(),
                 QStringList{QStringLiteral("The ticket font was not stored: The ticket font row is missing.")});
        QCOMPARE(station.dialogs.shown.first().icon, Dialogs::Icon::Critical);
        // The Critical message and a count of 0 show that the click does not insert a missing row.
        QCOMPARE(Sql::run(QStringLiteral("select count(*) from printer")).scalar().toInt(), 0);
    }

    void theDialogOpensAtTheFontLastChosenOnTheScreen()
    {
        LoggedInStation station;
        const QFont heading = font("Times New Roman", 18, true, false);
        station.dialogs.fonts << heading;
        button(QStringLiteral("Form6"), QStringLiteral("Command2"))->click();
        button(QStringLiteral("Form6"), QStringLiteral("Command3"))->click();   // cancelled
        // Each opened dialog records its starting font; the second is the cancelled Command3,
        // which opened at the heading chosen just before on Form6.
        QCOMPARE(station.dialogs.fontsOffered.size(), 2);
        QCOMPARE(station.dialogs.fontsOffered.at(1), heading);
        // The other screen's dialog has a selection of its own.
        button(QStringLiteral("Form13"), QStringLiteral("Command1"))->click();
        QVERIFY(station.dialogs.fontsOffered.at(2) != heading);
    }
};

QTEST_MAIN(TicketFontsTest)
#include "tst_ticketfonts.moc"
