/*
 * Builds the one main window, its menu bar and its child-window area, and routes each menu choice
 * through a login check to a screen opener or a display-settings handler. The window is made once
 * and kept in a guarded pointer. That pointer turns null when the window deletes itself on close,
 * so instance() would make a new one. Menu visibility comes from MenuRules in two passes, one
 * keyed on the user's rights and one on the stored switches, and both find the items by
 * objectName. Screens enter through showChild, and a change of active child runs the screens'
 * Form_Deactivate and Form_Activate slots by name. Closing the window first closes every screen
 * and only then logs out.
 */
#include "screens/app/MDIForm1.h"

#include "domain/app/MenuRules.h"
#include "domain/app/UserLogin.h"
#include "platform/Dialogs.h"
#include "screens/app/DisplaySettingsMenu.h"
#include "screens/app/LoginScreens.h"
#include "screens/app/Logout.h"
#include "screens/app/ScreenOpeners.h"
#include "screens/app/Screens.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMetaMethod>

namespace {
// A QPointer clears itself when the window is deleted, so existing() returns nullptr and
// instance() builds anew after a close.
QPointer<MDIForm1> theMainWindow;

// A screen placed by hand, without a layout, is never smaller than where its shown controls stand, so
// that a small work area scrolls to them instead of cutting them off.
void keepRoomForControls(QWidget *screen)
{
    if (screen->layout())
        return;
    // Union of the geometries of the shown direct children; a null rect adds nothing, so with no
    // shown control right() and bottom() stay -1 and the minimum is unchanged.
    QRect extent;
    for (QWidget *control : screen->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (!control->isWindow() && !control->isHidden())
            extent |= control->geometry();
    }
    // QRect::right() is x + width - 1, hence the +1: controls at (10,10,100x20) and
    // (200,300,50x20) give right 249, bottom 319, a minimum of 250x320; expandedTo keeps any
    // larger minimum already set.
    screen->setMinimumSize(screen->minimumSize().expandedTo(QSize(extent.right() + 1, extent.bottom() + 1)));
}

// A screen's handler of that signature, where the screen has one.
void runHandler(QWidget *screen, const char *signature)
{
    // The signature must be given as Qt normalizes it, e.g. "Form_Activate()"; -1 means the screen
    // has no such method and nothing runs, and DirectConnection runs it before this returns.
    const int slot = screen->metaObject()->indexOfMethod(signature);
    if (slot >= 0)
        screen->metaObject()->method(slot).invoke(screen, Qt::DirectConnection);
}
}

MDIForm1 *MDIForm1::instance()
{
    if (!theMainWindow)
        theMainWindow = new MDIForm1;
    return theMainWindow;
}

MDIForm1 *MDIForm1::existing() { return theMainWindow; }

MDIForm1::MDIForm1(QWidget *parent) : QMainWindow(parent), m_area(new QMdiArea(this))
{
    setObjectName(QStringLiteral("MDIForm1"));
    setWindowTitle(Dialogs::applicationTitle());
    // Closing deletes the window, which clears theMainWindow.
    setAttribute(Qt::WA_DeleteOnClose);
    setCentralWidget(m_area);
    // On a small monitor a screen larger than the work area is scrolled to.
    m_area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    connect(m_area, &QMdiArea::subWindowActivated, this, &MDIForm1::subWindowActivated);
    buildMenus();
    // Runs right after the build, so the visibility given in buildMenus is overridden by the rules
    // before the window is first shown.
    applyRightsMenus();
    // The main window's own close is put off like a screen's while a box waits.
    Screens::closeAfterWaits(this);
}

// The base class deletes the area, which then reports its windows' going as a change of the active
// window: by then this class's part is gone, so its handler must not run.
MDIForm1::~MDIForm1() { disconnect(m_area, nullptr, this, nullptr); }

QMenu *MDIForm1::addMenu(const char *name, const char *caption, bool shown)
{
    // The name goes on both the menu and its menuAction, so menuItem(), which looks for QActions,
    // finds a menu of the bar by name.
    QMenu *menu = menuBar()->addMenu(QString::fromLatin1(caption));
    menu->setObjectName(QString::fromLatin1(name));
    menu->menuAction()->setObjectName(QString::fromLatin1(name));
    menu->menuAction()->setVisible(shown);
    return menu;
}

QAction *MDIForm1::addItem(QMenu *menu, const char *name, const char *caption, bool shown, const char *screen)
{
    QAction *item = menu->addAction(QString::fromLatin1(caption));
    item->setObjectName(QString::fromLatin1(name));
    item->setVisible(shown);
    // Items with no screen name get their handler from the onTrigger calls at the end of
    // buildMenus; an unknown name does nothing, because open() returns false.
    if (screen) {
        const QString screenName = QString::fromLatin1(screen);
        onTrigger(item, [screenName] { ScreenOpeners::open(screenName); });
    }
    return item;
}

void MDIForm1::buildMenus()
{
    Mastrpt = addMenu("Mastrpt", "&Master A/c", true);
    vehtyp = addItem(Mastrpt, "vehtyp", "Add Vehicle Type", false, "veh_type");
    vhmst = addItem(Mastrpt, "vhmst", "Vehicle/Rate Master", false, "rate_master");
    Customer = addItem(Mastrpt, "Customer", "&Party Master", true, "cust_master");
    prdmst = addItem(Mastrpt, "prdmst", "Material Master", true, "Prod_list");
    rname = addItem(Mastrpt, "rname", "&Supplier Master", true, "royname");
    rcity = addItem(Mastrpt, "rcity", "&City Master", true, "roycity");
    transmst = addItem(Mastrpt, "transmst", "Transport Master", true, "Form2");
    sm = addItem(Mastrpt, "sm", "Source Master", true, "city");
    dm = addItem(Mastrpt, "dm", "Destination Master", true, "desti");
    rfid = addItem(Mastrpt, "rfid", "RFID Tag Master", true, "rptdtslip");
    bppp = addItem(Mastrpt, "bppp", "Backup Path", true, "backup");
    fd1 = addItem(Mastrpt, "fd1", "Field1 Master", false, "Form7");
    fd2 = addItem(Mastrpt, "fd2", "Field2 Master", false, "Form8");
    fd3 = addItem(Mastrpt, "fd3", "Field3 Master", false, "Form9");
    fd4 = addItem(Mastrpt, "fd4", "Field4 Master", false, "Form10");
    fd5 = addItem(Mastrpt, "fd5", "Field5 Master", false, "Form11");
    fd6 = addItem(Mastrpt, "fd6", "Field6 Master", false, "Form12");
    prebal = addItem(Mastrpt, "prebal", "Add Prepaid Balance", false, "Form37");

    Wg = addMenu("Wg", "&Weighment", true);
    FW = addItem(Wg, "FW", "&Weighment", true, "weightment");
    cpan = addItem(Wg, "cpan", "Control Panel", true);
    cpass = addItem(Wg, "cpass", "Change Unlock Password", true);
    cdelpass = addItem(Wg, "cdelpass", "Change Delete Password", true);
    cpanlepass = addItem(Wg, "cpanlepass", "Change Cpanel Password", true);
    pts = addItem(Wg, "pts", "Plain Ticket Settings", true, "Form6");
    preticket = addItem(Wg, "preticket", "Pre Printed Ticket Settings", true, "Form13");

    Report = addMenu("Report", "&Party Report", true);
    Custwise = addItem(Report, "Custwise", "&Partywise", true, "rptcustwise");
    datewise = addItem(Report, "datewise", "&Datewise", true, "rptdtwise");
    Slipwise = addItem(Report, "Slipwise", "&Slipwise", true, "rptslipwise");
    Struck = addItem(Report, "Struck", "&Search Truck", true, "rpttruck");
    urtpt = addItem(Report, "urtpt", "&User Report", true, "userrpt");
    ulogrep = addItem(Report, "ulogrep", "User Log Report", true, "userlog");
    mtrpt = addItem(Report, "mtrpt", "Material Report", true, "materialreport");
    cdb = addItem(Report, "cdb", "Customer Debit Bills", false, "billing");
    rptshift = addItem(Report, "rptshift", "Shifwise Report", true, "Form4");

    RTR = addMenu("RTR", "Supplier Report", true);
    RTRNAME = addItem(RTR, "RTRNAME", "Supplier Namewise Report", true, "rptloyaltyname");
    rts = addItem(RTR, "rts", "Royalty Datewise", true, "roysupply");

    tranrpt = addMenu("tranrpt", "Transporter Report", true);
    trnswise = addItem(tranrpt, "trnswise", "Transport Wise", true, "Form3");

    prerpt = addMenu("prerpt", "Prepaid Reports", false);
    prerech = addItem(prerpt, "prerech", "Prepaid Recharge Report", true, "Form38");
    preusage = addItem(prerpt, "preusage", "Prepaid Usage Report", true, "Form39");
    prebalchk = addItem(prerpt, "prebalchk", "Prepaid Balance", true, "Form40");

    delop = addMenu("delop", "Delete Operation", true);
    dslip = addItem(delop, "dslip", "Delete Slip", true, "dele");

    // A top-level item without a menu of its own.
    inst = menuBar()->addAction(QStringLiteral("Instruction"));
    inst->setObjectName(QStringLiteral("inst"));
    onTrigger(inst, [] { ScreenOpeners::open(QStringLiteral("Form1")); });

    color = addMenu("color", "Display Setting", true);
    bkco = addItem(color, "bkco", "Background Color", true);
    fcol = addItem(color, "fcol", "Font color", true);
    ftsycol = addItem(color, "ftsycol", "Font Type,Style and Size", true);
    tbset = addItem(color, "tbset", "TAB Settings", true, "Form5");

    // These items open no screen by name, so their handlers are connected here, each still behind
    // the login check.
    onTrigger(cpan, [this] { cpan_Click(); });
    onTrigger(cpass, [this] { cpass_Click(); });
    onTrigger(cdelpass, [this] { cdelpass_Click(); });
    onTrigger(cpanlepass, [this] { cpanlepass_Click(); });
    onTrigger(bkco, [this] { bkco_Click(); });
    onTrigger(fcol, [this] { fcol_Click(); });
    onTrigger(ftsycol, [this] { ftsycol_Click(); });
}

// The search is recursive: items are children of their menu, which is a child of the bar, so every
// item and menu built above is found.
QAction *MDIForm1::menuItem(const QString &name) const { return menuBar()->findChild<QAction *>(name); }

void MDIForm1::applyVisibility(const QList<MenuVisibility> &list)
{
    for (const MenuVisibility &v : list) {
        // A name that no item carries is skipped.
        if (QAction *item = menuItem(v.menu))
            item->setVisible(v.visible);
    }
}

void MDIForm1::applyRightsMenus()
{
    // No user gives nullopt rights, and the rules then hide the rights menus.
    const std::optional<LoggedInUser> user = UserLogin::loggedInUser();
    applyVisibility(
        MenuRules::forUser(user ? std::optional<UserRights>(user->rights) : std::nullopt, MenuSwitches::stored()));
}

void MDIForm1::applySettingsMenus()
{
    const std::optional<LoggedInUser> user = UserLogin::loggedInUser();
    applyVisibility(
        MenuRules::forSwitches(MenuSwitches::stored(), user ? std::optional<UserRights>(user->rights) : std::nullopt));
}

void MDIForm1::applyFieldCaptions(const FieldMenuCaptions &captions)
{
    const QString master = QStringLiteral(" Master");
    const QString report = QStringLiteral(" Report");
    // Index i names item fd(i+1), all six made in buildMenus; e.g. userFields[2] = "Grade" makes
    // fd3 read "Grade Master", and an empty entry leaves that caption as it is.
    for (int i = 0; i < 6; ++i) {
        if (captions.userFields[i])
            menuItem(QStringLiteral("fd%1").arg(i + 1))->setText(*captions.userFields[i] + master);
    }
    Customer->setText(captions.party + master);
    Custwise->setText(captions.party + report);
    // Report is a QMenu, so its title is set; with party "Customer" both the menu and the Custwise
    // item read "Customer Report".
    Report->setTitle(captions.party + report);
    prdmst->setText(captions.material + master);
    mtrpt->setText(captions.material + report);
    vehtyp->setText(captions.vehicleType + master);
    rname->setText(captions.supplier + master);
    RTRNAME->setText(captions.supplier + report);
}

bool MDIForm1::nobodyLoggedIn()
{
    if (UserLogin::loggedInUser())
        return false;
    // The login screen is brought forward, and the caller skips the item's own handler.
    LoginScreens::show();
    return true;
}

void MDIForm1::onTrigger(QAction *item, std::function<void()> handler)
{
    // The handler is moved into the lambda and the login check runs at each trigger, so items
    // connected before anybody logs in work once somebody has.
    connect(item, &QAction::triggered, this, [this, handler = std::move(handler)] {
        if (!nobodyLoggedIn())
            handler();
    });
}

void MDIForm1::cpan_Click() { ScreenOpeners::open(QStringLiteral("weightment.Frame5")); }

void MDIForm1::cpass_Click() { ScreenOpeners::open(QStringLiteral("weightment.Frame3")); }

void MDIForm1::cdelpass_Click() { ScreenOpeners::open(QStringLiteral("weightment.Frame4")); }

void MDIForm1::cpanlepass_Click() { ScreenOpeners::open(QStringLiteral("weightment.Frame6")); }

void MDIForm1::bkco_Click() { DisplaySettingsMenu::chooseBackColor(); }

void MDIForm1::fcol_Click() { DisplaySettingsMenu::chooseTextColor(); }

void MDIForm1::ftsycol_Click() { DisplaySettingsMenu::chooseInputFont(); }

void MDIForm1::closeWithScreens(QWidget *window)
{
    // Dead pointers are dropped first so the list does not grow with windows already deleted.
    m_ownWindows.removeAll(nullptr);
    m_ownWindows << window;
    Screens::closeAfterWaits(window);
}

bool MDIForm1::closeAllScreens()
{
    // The flag is up only while the child windows close, so a screen's own closing can tell,
    // through closingScreens(), that it is part of this pass.
    m_closingScreens = true;
    m_area->closeAllSubWindows();
    m_closingScreens = false;
    // Own windows close after the child windows, with the flag already down.
    for (const QPointer<QWidget> &window : std::as_const(m_ownWindows))
        if (window)
            window->close();
    m_ownWindows.removeAll(nullptr);
    // Closed windows with WA_DeleteOnClose are deleted later and may still be listed, so
    // visibility tells which ones ignored their close, e.g. one put off by the close guard.
    for (QMdiSubWindow *window : m_area->subWindowList()) {
        if (window->isVisible())
            return false;
    }
    return true;
}

void MDIForm1::closeEvent(QCloseEvent *event)
{
    // The child windows close first, each with its own closing.
    if (!closeAllScreens()) {
        // A screen stayed open, so the main window stays open and the user stays logged in.
        event->ignore();
        return;
    }
    // The logout, with its message, happens only once every screen has closed.
    MDIForm_Unload();
    event->accept();
}

void MDIForm1::MDIForm_Unload() { Logout::run(Logout::Notice::Message); }

QMdiSubWindow *MDIForm1::windowOf(const QWidget *screen) const
{
    for (QMdiSubWindow *w : m_area->subWindowList())
        if (w->widget() == screen)
            return w;
    return nullptr;
}

void MDIForm1::closeScreen(QWidget *screen)
{
    // Static: with no main window, or a screen not in the area, the screen closes itself.
    MDIForm1 *main = existing();
    if (QMdiSubWindow *window = main ? main->windowOf(screen) : nullptr)
        window->close();
    else
        screen->close();
}

QMdiSubWindow *MDIForm1::showChild(QWidget *screen)
{
    QMdiSubWindow *window = windowOf(screen);
    const bool added = !window;
    // The design size is read before addSubWindow, which may resize the screen.
    const QSize design = screen->size();
    if (added) {
        window = m_area->addSubWindow(screen);
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->setWindowTitle(screen->windowTitle());
    }
    // The first screen shown also shows the main window, maximized.
    if (!isVisible())
        showMaximized();
    screen->show();
    window->show();
    // A screen without a layout has no size of its own to give its window: it opens at its design size.
    if (added && !window->isMaximized())
        window->resize(window->size() - screen->size() + design);
    // Activation emits subWindowActivated, which runs the screen's Form_Activate.
    m_area->setActiveSubWindow(window);
    // After the activation, which shows the controls the settings ask for.
    if (added)
        keepRoomForControls(screen);
    return window;
}

QWidget *MDIForm1::activeScreen() const
{
    // nullptr when no child window is active.
    QMdiSubWindow *w = m_area->activeSubWindow();
    return w ? w->widget() : nullptr;
}

void MDIForm1::subWindowActivated(QMdiSubWindow *window)
{
    // Null while a box or another program has the focus: not a change of child.
    if (!window || window == m_lastActive)
        return;
    // The screen left behind is deactivated before the next one activates, so that what it lets go
    // (a port, say) is free for the next.
    if (m_lastActive && m_lastActive->widget())
        runHandler(m_lastActive->widget(), "Form_Deactivate()");
    // Recorded before the widget check, so a window without a screen still counts as the last
    // active one.
    m_lastActive = window;
    QWidget *screen = window->widget();
    if (!screen)
        return;
    runHandler(screen, "Form_Activate()");
    // Emitted after Form_Activate, so listeners see the screen already set up by its own handler.
    emit screenActivated(screen);
}
