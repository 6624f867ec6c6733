// Every command that writes what a right guards asks again, as it runs, whether the user logged in
// now has that right: nobody logged in, or a user without it, gets a box and nothing is written.
#include "db/Sql.h"
#include "platform/PictureBox.h"
#include "screens/app/DisplaySettingsMenu.h"
#include "screens/app/Form5.h"
#include "screens/app/MDIForm1.h"
#include "screens/app/ScreenOpeners.h"
#include "screens/app/Screens.h"
#include "screens/app/backup.h"
#include "screens/app/dele.h"
#include "screens/app/portt.h"
#include "screens/masters/Masters.h"
#include "screens/ticket/TicketDesigner.h"
#include "screens/weighing/weightment.h"
#include "support/Controls.h"
#include "support/TestStation.h"
#include "support/Windows.h"

#include <QColor>
#include <QComboBox>
#include <QFont>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>

namespace {

// Everything the tables hold, to show that a refused command wrote nothing.
QString contents(const QStringList &tables)
{
    // Joins every value of every row, table by table, so any insert, update or delete changes the
    // string. Rows come in whatever order select * returns them, so only snapshots of the same
    // data are compared.
    QString all;
    for (const QString &table : tables) {
        const SqlResult r = Sql::run(QStringLiteral("select * from %1").arg(table));
        all += table + QLatin1Char(':');
        for (const QVariantList &row : r.rows)
            for (const QVariant &v : row)
                all += v.toString() + QLatin1Char('|');
        all += QLatin1Char('\n');
    }
    return all;
}

struct Command
{
    const char *right;   // the user lacks it; nullptr: the administrator's own command
    QStringList tables;   // what the command would write
    // Drives the screens that perform the write. It takes ScriptedDialogs so it can queue answers,
    // colours or fonts first.
    std::function<void(ScriptedDialogs &)> run;
};

// The administrator's password as text, typed where a command asks for it.
const QString password = QString::fromLatin1(TestStation::adminPassword);

const QList<QPair<QString, Command>> &commands()
{
    // Built once on first call. The _data rows address it by index, so its order fixes the row
    // numbers.
    static const QList<QPair<QString, Command>> list{
        {"control panel UPDATE",
         {"allowpanel",
          {"port", "other", "fld", "smsset"},
          [](ScriptedDialogs &) {
              portt *panel = portt::showInMainWindow();
              // 9 typed into Text21 and then Command1: this is the write guarded by allowpanel.
              box(panel, "Text21")->setText(QStringLiteral("9"));
              click(panel, "Command1");
          }}},
        {"control panel new user",
         {nullptr,
          {"use"},
          [](ScriptedDialogs &) {
              portt *panel = portt::showInMainWindow();
              box(panel, "Text16")->setText(QStringLiteral("NEWCOMER"));
              box(panel, "Text19")->setText(QStringLiteral("pass"));
              click(panel, "Command3");
          }}},
        {"delete slip",
         {"allowdel",
          {"weight"},
          [](ScriptedDialogs &dialogs) {
              dele *screen = dele::showInMainWindow();
              // Slip 12 is inserted by refusedWithoutTheRightNow. A Yes is queued for the
              // confirmation that Command4 asks.
              box(screen, "Text1")->setText(QStringLiteral("12"));
              click(screen, "Command1");
              box(screen, "Text4")->setText(password);
              dialogs.answers << Dialogs::Answer::Yes;
              click(screen, "Command4");
          }}},
        {"party master save",
         {"allowmst",
          {"customer"},
          [](ScriptedDialogs &) {
              QWidget *master = Masters::openFromMenu(QStringLiteral("Customer"));
              box(master, "Text1")->setText(QStringLiteral("ACME"));
              click(master, "Command4");
          }}},
        {"material master delete",
         {"allowmst",
          {"productlist"},
          [](ScriptedDialogs &) {
              // SAND is inserted by the test, so the delete has a row it could remove.
              QWidget *master = Masters::openFromMenu(QStringLiteral("prdmst"));
              box(master, "Text1")->setText(QStringLiteral("SAND"));
              click(master, "Command2");
          }}},
        {"rate master save",
         {"allowmst",
          {"ratelist"},
          [](ScriptedDialogs &) {
              QWidget *master = Masters::openFromMenu(QStringLiteral("vhmst"));
              // TRUCK comes from the vehiclelist row the test inserts. The range 0 to 10000 and
              // the rate 150 are in the text boxes.
              master->findChild<QComboBox *>(QStringLiteral("Combo1"))->setEditText(QStringLiteral("TRUCK"));
              box(master, "Text1")->setText(QStringLiteral("0"));
              box(master, "Text2")->setText(QStringLiteral("10000"));
              box(master, "Text3")->setText(QStringLiteral("150"));
              click(master, "Command4");
          }}},
        {"RFID tag save",
         {"allowmst",
          {"rfiddata", "use"},
          [](ScriptedDialogs &) {
              QWidget *master = Masters::openFromMenu(QStringLiteral("rfid"));
              box(master, "Text1")->setText(QStringLiteral("E2004A"));
              click(master, "Command6");
          }}},
        {"backup path",
         {"allowmst",
          {"bpath"},
          [](ScriptedDialogs &) {
              backup *screen = backup::showInMainWindow();
              box(screen, "Text1")->setText(QStringLiteral("/elsewhere/copy.xml"));
              click(screen, "Command2");
          }}},
        {"tab settings",
         {"allowdisplaysett",
          {"tab"},
          [](ScriptedDialogs &) {
              Form5 *screen = Form5::showInMainWindow();
              box(screen, "Text1")->setText(QStringLiteral("5"));
              click(screen, "Command1");
          }}},
        {"background colour",
         {"allowdisplaysett",
          {"colour"},
          [](ScriptedDialogs &dialogs) {
              // The queued red answers the colour chooser if it is reached.
              dialogs.colors << QColor(Qt::red);
              DisplaySettingsMenu::chooseBackColor();
          }}},
        {"ticket layout drag",
         {"allowticketsett",
          {"ticket"},
          [](ScriptedDialogs &) {
              // The window is sized so the designer's first box lies inside it. childAt checks
              // that the press lands on the box itself before it is dragged 40 by 30.
              MDIForm1::instance()->resize(1100, 800);
              ScreenOpeners::open(QStringLiteral("Form6"));
              auto *designer = qobject_cast<TicketDesigner *>(MDIForm1::instance()->activeScreen());
              PictureBox *box = designer->box(0);
              box->raise();
              QWidget *window = designer->window();
              const QPoint at = box->mapTo(window, QPoint(6, 28));
              QCOMPARE(window->childAt(at), box);
              QTest::mousePress(window->windowHandle(), Qt::LeftButton, {}, at);
              QTest::mouseMove(window->windowHandle(), at + QPoint(40, 30));
              QTest::mouseRelease(window->windowHandle(), Qt::LeftButton, {}, at + QPoint(40, 30));
          }}},
        {"ticket font",
         {"allowticketsett",
          {"printer"},
          [](ScriptedDialogs &dialogs) {
              // The queued font answers the font chooser that Command1 may open.
              dialogs.fonts << QFont(QStringLiteral("DejaVu Serif"), 14);
              ScreenOpeners::open(QStringLiteral("Form6"));
              click(MDIForm1::instance()->activeScreen(), "Command1");
          }}},
        {"delete password change",
         {"allowpwdchg",
          {"passwd"},
          [](ScriptedDialogs &) {
              weightment::showPasswordFrame(weightment::PasswordFrame::ChangeDelete);
              weightment *w = Screens::existing<weightment>();
              // Text19 takes the current password and Text17 the new one before Command22.
              w->Text19->setText(password);
              w->Text17->setText(QStringLiteral("New-2"));
              w->Command22->click();
          }}},
    };
    return list;
}
}

class RightsTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { deleteAllWindows(); }

    void refusedWithoutTheRightNow_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<bool>("clerk");   // a user without the right; else nobody is logged in
        // Two rows for each command, one with nobody logged in and one with Clerk, so the 13
        // commands give 26 rows.
        for (int i = 0; i < commands().size(); ++i) {
            const QString name = commands().at(i).first;
            QTest::newRow(qPrintable(name + QStringLiteral(", nobody logged in"))) << i << false;
            QTest::newRow(qPrintable(name + QStringLiteral(", user without the right"))) << i << true;
        }
    }

    void refusedWithoutTheRightNow()
    {
        QFETCH(int, command);
        QFETCH(bool, clerk);
        const Command &c = commands().at(command).second;
        TestStation station;
        // Rows that the delete, material and rate commands look for, so a refusal is not caused by
        // missing data.
        WB_SQL("insert into weight (ID, wb) values (12, '1')");
        WB_SQL("insert into productlist values ('SAND')");
        WB_SQL("insert into vehiclelist values ('TRUCK')");
        if (clerk) {
            // Every right but the one the command needs (the administrator's commands: all of them).
            WB_SQL("insert into use (uname, stat, allowrpt, allowdel, allowunlock, allowticketsett, allowmst, "
                   "allowpwdchg, allowpanel, allowdisplaysett) values ('Clerk', 1, 1, 1, 1, 1, 1, 1, 1, 1)");
            // Only the command's own right is cleared. For an administrator's command, Clerk keeps
            // all eight.
            if (c.right)
                WB_SQL(QStringLiteral("update use set %1 = 0 where uname = 'Clerk'").arg(QLatin1String(c.right)));
        }
        // The snapshot is taken before the command runs, and the same tables are compared
        // afterwards.
        const QString before = contents(c.tables);

        c.run(station.dialogs);

        // An administrator's command gives its own message whether or not someone is logged in.
        // Any other command names the Clerk or says nobody is logged in.
        const QString refusal = !c.right
            ? QStringLiteral("Only the administrator can add or delete users. Nothing was changed.")
            : clerk ? QStringLiteral("Clerk does not have the right to do this. Nothing was changed.")
                    : QStringLiteral("Nobody is logged in: log in first. Nothing was changed.");
        // Exactly one box is shown, with an exclamation icon, and nothing in the tables changes.
        QCOMPARE(station.dialogs.texts(), QStringList{refusal});
        QCOMPARE(station.dialogs.shown.last().icon, Dialogs::Icon::Exclamation);
        QCOMPARE(contents(c.tables), before);
    }
};

QTEST_MAIN(RightsTest)
#include "tst_rights.moc"
