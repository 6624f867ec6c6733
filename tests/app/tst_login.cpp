/*
 * Tests the password login screen and the paths next to it. These cover name and password checks,
 * renewal of hashes made with fewer rounds, numbering of the user log, the wait for the clock, a
 * database locked by another program, the CLOSE button ignoring the second click of a double
 * click, and the red unsaved words. Each test builds a TestStation with scripted dialogs, opens
 * the screen through openLogin and usually calls tick before clicking Command1. The clock test
 * skips tick because it checks the wait itself. cleanup deletes every window, so each test starts
 * with no screens.
 */
#include "db/Sql.h"
#include "domain/app/UserAccounts.h"
#include "domain/app/UserLogin.h"
#include "platform/Dialogs.h"
#include "platform/PasswordHash.h"
#include "screens/app/LoginScreens.h"
#include "screens/app/MDIForm1.h"
#include "screens/app/Screens.h"
#include "screens/app/login.h"
#include "screens/app/rfidlogin.h"
#include "screens/weighing/weightment.h"
#include "support/Controls.h"
#include "support/MainWindow.h"
#include "support/OtherProgram.h"
#include "support/TestStation.h"
#include "support/Windows.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QStyleHints>
#include <QTest>
#include <QTimer>

namespace {
// Inserts the user row directly, with stat 0 unless another value is given. A failing QVERIFY2
// here returns only from this helper, not from the calling test.
void addUser(const QString &name, const QVariant &passwordHash, int stat = 0)
{
    const SqlResult r = Sql::run(QStringLiteral("insert into use (uname, upass, stat) values (?, ?, ?)"),
                                 {name, passwordHash, stat});
    QVERIFY2(r.ok, qPrintable(r.error));
}

// A station with an operator, a card user and the administrator; the clock stands at 09:05.
login *openLogin()
{
    // Operator gets a login hash of Gate-7. TAG0000001 gets a null password, so it can never pass
    // the password check.
    addUser(QStringLiteral("Operator"), PasswordHash::makeLogin(QStringLiteral("Gate-7")));
    addUser(QStringLiteral("TAG0000001"), QVariant());
    login *screen = Screens::get<login>();
    screen->show();
    return screen;
}

// Whether a click on the button ends the program: the click runs in the program's event loop, which
// the program's end leaves with 0.
bool clickEndsProgram(QPushButton *button)
{
    QTimer goesOn;   // leaves the loop with 1 once the click is over; gone with the loop
    goesOn.setSingleShot(true);
    QObject::connect(&goesOn, &QTimer::timeout, qApp, [] { QCoreApplication::exit(1); });
    // The click is posted so that it runs inside the exec() below. The goesOn timer is started
    // after the click and can only end the loop, with 1, if the click did not already end it with
    // 0.
    QTimer::singleShot(0, button, [button, &goesOn] {
        QTest::mouseClick(button, Qt::LeftButton);
        goesOn.start(0);
    });
    return QApplication::exec() == 0;
}

// Clicks the button of the box that comes up next, with the mouse, as the operator does; `closed` is
// started once the box has closed.
void clickInNextBox(QDialogButtonBox::StandardButton which, QElapsedTimer &closed)
{
    // Parented to qApp so it outlives this function. It polls every 10 ms because the modal box
    // only appears once the code under test opens it, after this function has returned.
    auto *poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, which, &closed] {
        QWidget *box = QApplication::activeModalWidget();
        auto *buttons = box ? box->findChild<QDialogButtonBox *>() : nullptr;
        // Keeps polling while no modal widget is up, or while the one that is up lacks the
        // requested button.
        if (!buttons || !buttons->button(which))
            return;
        // Stopped at the first match, so the click happens once.
        poll->deleteLater();
        poll->stop();
        QTest::mouseClick(buttons->button(which), Qt::LeftButton);
        // Starts the timer on the next pass of the event loop, after the click has closed the box.
        // closed is captured by reference, so it must outlive the poll.
        QTimer::singleShot(0, qApp, [&closed] { closed.start(); });
    });
    poll->start(10);
}
}

class LoginTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { deleteAllWindows(); }

    void loginChecksNameAndPassword_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("accepted");
        // The rows show that both the name and the password are compared without regard to case.
        // "user" is the combo's initial text, so the last row is what an untouched screen would
        // submit.
        QTest::newRow("administrator") << "ruvel" << TestStation::adminPassword << true;
        QTest::newRow("name in other capitals") << "RUVEL" << TestStation::adminPassword << true;
        QTest::newRow("password in other capitals") << "Operator" << "gATE-7" << true;
        QTest::newRow("wrong password") << "Operator" << "Gate-8" << false;
        QTest::newRow("unknown user") << "Nobody" << "Gate-7" << false;
        QTest::newRow("card user has no password") << "TAG0000001" << "" << false;
        QTest::newRow("nothing typed") << "user" << "" << false;
    }

    void loginChecksNameAndPassword()
    {
        QFETCH(QString, name);
        QFETCH(QString, password);
        QFETCH(bool, accepted);
        TestStation station;
        // Adds a log row with ID 41 from the previous day, so an accepted login must take ID 42
        // and today's date.
        WB_SQL("insert into userlog (ID, uname, dat, logintime, logouttime) values (41, 'ruvel', '2026-03-13', "
               "'17:00', '18:00')");
        login *screen = openLogin();
        WB_SQL("update use set stat = 1 where uname = 'Operator'");   // left marked by a crash
        // Lets the clock show its time first; without it a login only asks to wait, as
        // loginWaitsForTheClockBeforeWritingAnything shows.
        tick(screen);
        station.dialogs.clear();

        screen->Combo1->setEditText(name);
        screen->Text1->setText(password);
        // The check shows the wait cursor (a second of hashing), and only while it runs.
        bool busyAtBox = false;
        // whileShown runs while a box is up and records whether the override cursor was set at
        // that moment. The wait cursor must therefore be gone before any box appears.
        station.dialogs.whileShown = [&](const Dialogs::Box &) { busyAtBox = QGuiApplication::overrideCursor(); };
        screen->Command1->click();
        QVERIFY(!QGuiApplication::overrideCursor());
        QVERIFY(!busyAtBox);

        // A rejection keeps the typed text, leaves the stale Operator mark, writes no log row and
        // opens no weighing screen.
        if (!accepted) {
            QCOMPARE(station.dialogs.texts(), QStringList{QStringLiteral("wrong username or password")});
            QCOMPARE(station.dialogs.shown.first().icon, Dialogs::Icon::Information);
            QCOMPARE(screen->Combo1->currentText(), name);
            QCOMPARE(screen->Text1->text(), password);
            QCOMPARE(loggedIn(), QStringList{QStringLiteral("Operator")});
            QCOMPARE(logRows(), 1);
            QVERIFY(!Screens::existing<weightment>());
            return;
        }
        QVERIFY(station.dialogs.shown.isEmpty());
        // An accepted login leaves exactly one user marked. The Operator mark set above is
        // replaced even when another user logs in.
        QCOMPARE(loggedIn().size(), 1);
        QCOMPARE(loggedIn().first().toLower(), name.toLower());
        const SqlResult log = Sql::run(QStringLiteral("select ID, uname, dat, logintime, logouttime from userlog "
                                                      "order by ID desc limit 1"));
        QCOMPARE(log.first(QStringLiteral("ID")).toInt(), 42);
        QCOMPARE(log.first(QStringLiteral("uname")).toString(), name);   // as typed
        // The date and time come from the station clock, which stands at 09:05.
        QCOMPARE(log.first(QStringLiteral("dat")).toString(), QStringLiteral("2026-03-14"));
        QCOMPARE(log.first(QStringLiteral("logintime")).toString(), QStringLiteral("09:05"));
        QVERIFY(log.first(QStringLiteral("logouttime")).isNull());
        QVERIFY(Screens::existing<weightment>());
        QVERIFY(MDIForm1::existing() && MDIForm1::existing()->isVisible());
        QCOMPARE(MDIForm1::existing()->activeScreen(), Screens::existing<weightment>());
        QVERIFY(!screen->isVisible());
        // Both fields are emptied after a successful login.
        QCOMPARE(screen->Combo1->currentText(), QString());
        QCOMPARE(screen->Text1->text(), QString());
    }

    // A hash made with fewer rounds than a new one gets is made anew at the user's next login, and
    // only then; the fixtures' cheap hashes stand in for those of earlier days.
    void aLoginRenewsAHashOfFewerRounds()
    {
        TestStation station;
        login *screen = openLogin();
        tick(screen);
        // From here on new hashes take PasswordHash::iterations rounds. The Operator's hash was
        // made earlier by openLogin, so isOutdated holds for it.
        const PasswordHash::FixtureRounds full(PasswordHash::iterations);
        const auto stored = [] {
            return Sql::run(QStringLiteral("select upass from use where uname = 'Operator'")).scalar().toString();
        };
        const QString before = stored();
        QVERIFY(PasswordHash::isOutdated(before));

        screen->Combo1->setEditText(QStringLiteral("Operator"));
        screen->Text1->setText(QStringLiteral("Gate-8"));
        screen->Command1->click();
        // A failed login leaves the outdated hash untouched.
        QCOMPARE(station.dialogs.texts(), QStringList{QStringLiteral("wrong username or password")});
        QCOMPARE(stored(), before);

        station.dialogs.clear();
        screen->Combo1->setEditText(QStringLiteral("OPERATOR"));
        screen->Text1->setText(QStringLiteral("gate-7"));
        screen->Command1->click();
        QVERIFY(station.dialogs.shown.isEmpty());
        QCOMPARE(loggedIn(), QStringList{QStringLiteral("Operator")});
        const QString renewed = stored();
        // 600000 is the full count, the same as PasswordHash::iterations, which the next test
        // confirms.
        QCOMPARE(PasswordHash::roundsOf(renewed), 600000);
        // Of the same password, and kept from now on.
        QCOMPARE(UserLogin::passwordMatches(QStringLiteral("Operator"), QStringLiteral("Gate-7")).value(), true);
        QCOMPARE(stored(), renewed);
    }

    void newLoginHashesTakeTheFullRounds()
    {
        TestStation station;
        const PasswordHash::FixtureRounds full(PasswordHash::iterations);
        QCOMPARE(UserAccounts::create(QStringLiteral("mohan"), QStringLiteral("Pass-1"), {}).value(),
                 UserAccounts::Created::Yes);
        const QString hash =
            Sql::run(QStringLiteral("select upass from use where uname = 'mohan'")).scalar().toString();
        // Account creation hashes with the full number of rounds straight away.
        QCOMPARE(PasswordHash::roundsOf(hash), PasswordHash::iterations);
        QCOMPARE(PasswordHash::iterations, 600000);
    }

    void firstLoginNumbersTheLogFromOne()
    {
        TestStation station;
        login *screen = openLogin();
        tick(screen);
        screen->Combo1->setEditText(QStringLiteral("ruvel"));
        screen->Text1->setText(QString::fromLatin1(TestStation::adminPassword));
        screen->Command1->click();
        // With no earlier log rows, numbering starts at 1.
        QCOMPARE(Sql::run(QStringLiteral("select ID from userlog")).scalar().toInt(), 1);
    }

    void loginWaitsForTheClockBeforeWritingAnything()
    {
        TestStation station;
        login *screen = openLogin();
        screen->Combo1->setEditText(QStringLiteral("Operator"));
        screen->Text1->setText(QStringLiteral("Gate-7"));
        // No tick here: the click comes before the clock has shown anything, so nothing may be
        // written.
        screen->Command1->click();
        QCOMPARE(station.dialogs.texts(), QStringList{QStringLiteral("WAIT FOR TIME AND DATE TO DISPLAY")});
        QCOMPARE(station.dialogs.shown.first().icon, Dialogs::Icon::None);
        QVERIFY(loggedIn().isEmpty());
        QCOMPARE(logRows(), 0);
        QVERIFY(screen->isVisible());

        // The clock shows a second later; the log takes the moment it shows.
        station.clock.advance(70);
        QTRY_VERIFY_WITH_TIMEOUT(!screen->findChild<QLabel *>(QStringLiteral("lbltime"))->text().isEmpty(), 3000);
        QCOMPARE(screen->findChild<QLabel *>(QStringLiteral("lbltime"))->text(), QStringLiteral("09:06"));
        QCOMPARE(screen->findChild<QLabel *>(QStringLiteral("lbldate"))->text(), QStringLiteral("14/03/2026"));
        screen->Command1->click();
        QCOMPARE(loggedIn(), QStringList{QStringLiteral("Operator")});
        QCOMPARE(logRows(), 1);
        QCOMPARE(Sql::run(QStringLiteral("select logintime from userlog")).scalar().toString(),
                 QStringLiteral("09:06"));
        QVERIFY(Screens::existing<weightment>());
    }

    // Another program holding the database keeps the login out after one wait, said in the
    // station's words; nobody else is marked and the log is as it was.
    void aLoginWaitsOnceForADatabaseAnotherProgramHolds()
    {
        TestStation station;
        login *screen = openLogin();
        WB_SQL("update use set stat = 1 where uname = 'Operator'");   // left marked by a crash
        tick(screen);
        screen->Combo1->setEditText(QStringLiteral("ruvel"));
        screen->Text1->setText(QString::fromLatin1(TestStation::adminPassword));
        qint64 ms = 0;
        {
            // OtherProgram holds an exclusive transaction for as long as it exists. The block's
            // end drops it, so the retry below finds the database free.
            OtherProgram other;
            other.run(QStringLiteral("begin exclusive"));
            QElapsedTimer took;
            took.start();
            screen->Command1->click();
            ms = took.elapsed();
        }
        // Only one busy wait is allowed: the click must return within Sql::busyWaitMs plus 1.5 s
        // of slack.
        QVERIFY2(ms < Sql::busyWaitMs + 1500, qPrintable(QStringLiteral("the login took %1 ms").arg(ms)));
        QCOMPARE(station.dialogs.texts(),
                 QStringList{"The database is in use by another program, which holds it locked. Nothing was "
                             "changed: try again once that program has let go of the database."});
        QCOMPARE(station.dialogs.shown.first().icon, Dialogs::Icon::Critical);
        // Nothing changed: the stale Operator mark stays and no log row is written.
        QCOMPARE(loggedIn(), QStringList{QStringLiteral("Operator")});
        QCOMPARE(logRows(), 0);
        QVERIFY(!Screens::existing<weightment>());
        QVERIFY(screen->isVisible());

        // The other program gone, the same login goes through.
        screen->Command1->click();
        // Once the login goes through, the stale Operator mark is gone and only ruvel is marked.
        QCOMPARE(loggedIn(), QStringList{QStringLiteral("ruvel")});
        QCOMPARE(logRows(), 1);
    }

    // The second click of a double click whose first closed a box, or came just before the login screen
    // showed, lands on CLOSE: it does nothing. CLOSE takes a click once the double-click interval has
    // passed.
    void closeTakesNoSecondClickOfADoubleClick_data()
    {
        QTest::addColumn<QString>("before");
        QTest::newRow("the logout box's OK, card login") << "logout box";
        QTest::newRow("an input box's Cancel over the login screen") << "input box";
        QTest::newRow("the login screen shown again") << "shown again";
    }

    void closeTakesNoSecondClickOfADoubleClick()
    {
        QFETCH(QString, before);
        TestStation station;
        Dialogs::install(nullptr);   // Qt's own boxes, closed with the mouse
        // The guards restore the scripted dialogs and the double-click interval even when a check
        // fails and the test returns early.
        const auto scriptedAgain = qScopeGuard([&station] { Dialogs::install(&station.dialogs); });
        // Long enough that a busy machine still clicks within it.
        const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
        // Set to 1500 ms, which the elapsed-time checks below depend on.
        QGuiApplication::styleHints()->setMouseDoubleClickInterval(1500);
        const auto intervalAgain = qScopeGuard(
            [interval] { QGuiApplication::styleHints()->setMouseDoubleClickInterval(interval); });
        QWidget *screen = nullptr;
        QElapsedTimer moment;
        if (before == QLatin1String("logout box")) {
            // With rfid set to 1, closing the main window brings up a logout box. Its OK is
            // clicked, and the card login screen rfidlogin is left showing.
            WB_SQL("update other set rfid = 1 where ID = 1");
            QVERIFY(TestStation::logIn());
            mainWindow()->show();
            clickInNextBox(QDialogButtonBox::Ok, moment);
            QVERIFY(mainWindow()->close());
            screen = Screens::existing<rfidlogin>();
        } else {
            screen = openLogin();
            QVERIFY(QTest::qWaitForWindowExposed(screen));
            if (before == QLatin1String("input box")) {
                clickInNextBox(QDialogButtonBox::Cancel, moment);
                // An input box over the login screen: clicking Cancel makes it return an empty
                // string.
                QCOMPARE(boxes().input(QStringLiteral("Enter No. of Slip to Print"), {}, QStringLiteral("1")),
                         QString());
            } else {
                // Hiding and showing the screen again counts as the moment it showed.
                screen->hide();
                screen->show();
                moment.start();
            }
        }
        QVERIFY(screen && screen->isVisible());
        // moment becomes valid only once the clicked box has closed, so the test waits for that
        // before clicking CLOSE.
        QTRY_VERIFY(moment.isValid());
        auto *close = screen->findChild<QPushButton *>(QStringLiteral("Command2"));
        QCOMPARE(close->text(), QStringLiteral("CLOSE"));

        // A click within 1500 ms of the moment must not end the program. Retried for up to 5 s, a
        // later click must end it, and only after the interval has passed.
        QVERIFY(!clickEndsProgram(close));
        QVERIFY(moment.elapsed() < 1500);
        QTRY_VERIFY_WITH_TIMEOUT(clickEndsProgram(close), 5000);
        QVERIFY(moment.elapsed() >= 1500);
    }

    // The words of an F8 that stored nothing are drawn red on either login screen, whatever text colour
    // the display settings give the screen's own labels.
    void unsavedWordsAreDrawnRed_data()
    {
        QTest::addColumn<int>("rfid");
        QTest::newRow("password login") << 0;
        QTest::newRow("card login") << 1;
    }

    void unsavedWordsAreDrawnRed()
    {
        QFETCH(int, rfid);
        TestStation station;
        // rfid 0 shows the password login screen and 1 the card login. txtcol 0 makes the screen's
        // labels black, so words that followed the display setting would show dark pixels.
        WB_SQL("update other set rfid = ? where ID = 1", rfid);
        WB_SQL("update colour set txtcol = 0");
        QWidget *screen = LoginScreens::show(QStringLiteral("Entry Not Saved: The weight 32980 has not been held "
                                                            "steady by the scale: nothing was stored."));
        QVERIFY(QTest::qWaitForWindowExposed(screen));
        const auto *words = screen->findChild<QLabel *>(QStringLiteral("UnsavedWords"));
        QVERIFY(words && words->isVisible());
        // The label's area is grabbed and counted. It needs more than 100 strongly red pixels and
        // no pixel whose brightest channel is below 100, which rules out black text.
        const QImage shown = screen->grab(words->geometry()).toImage();
        int red = 0;
        int dark = 0;
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                const QColor c = shown.pixelColor(x, y);
                red += c.red() > 180 && c.green() < 80 && c.blue() < 80;
                dark += qMax(c.red(), qMax(c.green(), c.blue())) < 100;
            }
        }
        QVERIFY2(red > 100, qPrintable(QString::number(red)));
        QCOMPARE(dark, 0);
    }

    void opensWithUserListAndEnterMovesOn()
    {
        TestStation station;
        login *screen = openLogin();
        // The combo starts with the text "user". The item list is sorted without regard to case
        // before comparing, so the order in which the screen loads names does not matter.
        QCOMPARE(screen->Combo1->currentText(), QStringLiteral("user"));
        QCOMPARE(screen->Text1->text(), QString());
        QCOMPARE(screen->Text1->echoMode(), QLineEdit::Password);
        QStringList names;
        for (int i = 0; i < screen->Combo1->count(); ++i)
            names << screen->Combo1->itemText(i);
        names.sort(Qt::CaseInsensitive);
        QCOMPARE(names,
                 (QStringList{QStringLiteral("Operator"), QStringLiteral("ruvel"), QStringLiteral("TAG0000001")}));

        tick(screen);
        screen->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(screen));
        screen->Combo1->setFocus();
        screen->Combo1->setEditText(QStringLiteral("ruvel"));
        // Return in the name box moves focus to the password field, and Return there moves it to
        // Command1 without logging in.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), screen->Text1);
        QTest::keyClicks(screen->Text1, QString::fromLatin1(TestStation::adminPassword));
        QTest::keyClick(screen->Text1, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), screen->Command1);
        QVERIFY(loggedIn().isEmpty());   // Enter only moves on
        QCOMPARE(screen->Combo1->count(), 3);   // and adds nothing to the list
    }
};

QTEST_MAIN(LoginTest)
#include "tst_login.moc"
