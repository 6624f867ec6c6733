/*
 * Password login window built on LoginWindow. The constructor places the name combo box, the
 * password box and the two buttons in twips, sets the tab order, watches for Enter in the input
 * boxes and fills the name list once from the use table. LOGIN checks the password under the busy
 * cursor and refuses until the window's clock shows a time. It then records the login at the
 * clock's moment, clears both boxes and opens the weighing screen. CLOSE hands over to
 * LoginWindow's closeClicked.
 */
#include "screens/app/login.h"

#include "db/Sql.h"
#include "domain/app/UserLogin.h"
#include "platform/BusyCursor.h"
#include "platform/Dialogs.h"
#include "platform/Twips.h"
#include "screens/app/ScreenHelpers.h"
#include "screens/app/ScreenOpeners.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

login::login(QWidget *parent)
    : LoginWindow(QStringLiteral("login"), parent), Label1(new QLabel(QStringLiteral("USERNAME"), this)),
      Combo1(new QComboBox(this)), Label2(new QLabel(QStringLiteral("PASSWORD"), this)), Text1(new QLineEdit(this)),
      Command1(new QPushButton(QStringLiteral("LOGIN"), this)), Command2(new QPushButton(QStringLiteral("CLOSE"), this))
{
    // The design size is in twips, the unit in which every place below is given.
    setDesignSize(4680, 3090);

    Label1->setObjectName(QStringLiteral("Label1"));
    Twips::place(Label1, 120, 240, 975, 255);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setEditable(true);
    // A typed name is used as typed and is not added to the list.
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    Twips::place(Combo1, 1200, 240, 2415, 315);
    Label2->setObjectName(QStringLiteral("Label2"));
    Twips::place(Label2, 120, 720, 1095, 255);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setEchoMode(QLineEdit::Password);
    Twips::place(Text1, 1200, 720, 2415, 285);
    Command1->setObjectName(QStringLiteral("Command1"));
    Twips::place(Command1, 1200, 1200, 975, 375);
    Command2->setObjectName(QStringLiteral("Command2"));
    Twips::place(Command2, 2400, 1200, 1095, 375);
    placeClock(1320, 1680, 2760, 1680);
    setTabOrder(Combo1, Text1);
    setTabOrder(Text1, Command1);
    setTabOrder(Command1, Command2);

    Combo1->installEventFilter(this);
    // The editable combo box types into its own line edit, so that line edit is watched for Enter
    // as well.
    Combo1->lineEdit()->installEventFilter(this);
    Text1->installEventFilter(this);
    connect(Command1, &QPushButton::clicked, this, &login::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &login::Command2_Click);
    // The name list is read only here, so users added while the window exists are not listed.
    Form_Load();
}

void login::Form_Load()
{
    const SqlResult users = Sql::run(QStringLiteral("select uname from use"));
    for (int row = 0; row < users.count(); ++row)
        Combo1->addItem(Stored::text(users.value(row, QStringLiteral("uname"))));
    // The box starts out showing "user", which need not be a stored name.
    Combo1->setEditText(QStringLiteral("user"));
}

void login::activated() { Form_Activate(); }

void login::Form_Activate() { ApplyDisplaySettings(this); }

bool login::eventFilter(QObject *watched, QEvent *event)
{
    // Enter moves on in tab order, as Tab would: name, password, LOGIN.
    if ((watched == Combo1 || watched == Combo1->lineEdit() || watched == Text1) && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            focusNextChild();
            // Enter is consumed, so the box never handles it itself.
            return true;
        }
    }
    return LoginWindow::eventFilter(watched, event);
}

void login::Command1_Click()
{
    const QString name = Combo1->currentText();
    const Result<bool> matches = BusyCursor::during([&] { return UserLogin::passwordMatches(name, Text1->text()); });
    // A database error shows the error itself; a plain mismatch shows one message covering both
    // name and password, without telling which was wrong.
    if (!matches.ok() || !matches.value()) {
        if (!matches.ok())
            boxes().message(matches.error(), Dialogs::Icon::Critical);
        else
            boxes().message(QStringLiteral("wrong username or password"), Dialogs::Icon::Information);
        return;
    }
    // The login is recorded at the moment the clock shows, so it waits for the first tick.
    if (!clockShowing()) {
        boxes().message(QStringLiteral("WAIT FOR TIME AND DATE TO DISPLAY"));
        return;
    }
    if (const Result<void> loggedIn = UserLogin::logIn(name, clockMoment()); !loggedIn.ok()) {
        boxes().message(loggedIn.error(), Dialogs::Icon::Critical);
        return;
    }
    // Both boxes are cleared so that the window, if shown again, starts empty.
    Combo1->setEditText(QString());
    Text1->clear();
    ScreenOpeners::open(QStringLiteral("weightment"));
    // The weighing screen's activation normally has closed it already.
    if (isVisible())
        close();
}

void login::Command2_Click() { closeClicked(); }
