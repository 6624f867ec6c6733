#pragma once

#include <QMainWindow>
#include <QPointer>
#include <array>
#include <functional>
#include <optional>

class QAction;
class QMenu;
class QMdiArea;
class QMdiSubWindow;
struct MenuVisibility;

// Captions of the master and report menus that carry the site's own field names.
struct FieldMenuCaptions
{
    QString party;
    QString supplier;
    QString material;
    QString vehicleType;
    std::array<std::optional<QString>, 6> userFields;   // none: the menu keeps its caption
};

// The main window: every screen opened after login is one of its child windows, and its menus
// lead to all of them. Each menu is a QAction (a menu of the bar: its menuAction) whose objectName
// is the menu's name. While nobody is logged in no item does anything but bring the login screen
// forward. Closing the main window logs the user out.
// A child whose screen has a Form_Activate slot gets it called each time it becomes the active child
// coming from another one; closing a box or dialog it showed is no activation.
class MDIForm1 : public QMainWindow
{
    Q_OBJECT
public:
    static MDIForm1 *instance();   // made on first use
    static MDIForm1 *existing();   // nullptr when not made
    ~MDIForm1() override;

    QMdiArea *area() const { return m_area; }
    // Shows the screen as a child window, or brings its window to the front if it is one already.
    QMdiSubWindow *showChild(QWidget *screen);
    QMdiSubWindow *windowOf(const QWidget *screen) const;
    // Closes the screen as the close box of its window does (the screen itself when it has none).
    static void closeScreen(QWidget *screen);
    QWidget *activeScreen() const;
    // Closes every child window, each with its own closing; false when one stays open (it waits
    // for its running command or a box that is up). No screen is brought back meanwhile.
    bool closeAllScreens();
    bool closingScreens() const { return m_closingScreens; }
    // A window of its own that shows what a screen read (a print preview): it closes with the
    // screens, though not with the screen that opened it.
    void closeWithScreens(QWidget *window);

    // The menu item or menu of the bar of that name; nullptr when there is none.
    QAction *menuItem(const QString &name) const;
    // The menus that the logged-in user's rights open; all hidden while nobody is logged in.
    void applyRightsMenus();
    // The menus that the settings switch on or off.
    void applySettingsMenus();
    void applyFieldCaptions(const FieldMenuCaptions &captions);

    QMenu *Mastrpt;
    QAction *vehtyp;
    QAction *vhmst;
    QAction *Customer;
    QAction *prdmst;
    QAction *rname;
    QAction *rcity;
    QAction *transmst;
    QAction *sm;
    QAction *dm;
    QAction *rfid;
    QAction *bppp;
    QAction *fd1;
    QAction *fd2;
    QAction *fd3;
    QAction *fd4;
    QAction *fd5;
    QAction *fd6;
    QAction *prebal;
    QMenu *Wg;
    QAction *FW;
    QAction *cpan;
    QAction *cpass;
    QAction *cdelpass;
    QAction *cpanlepass;
    QAction *pts;
    QAction *preticket;
    QMenu *Report;
    QAction *Custwise;
    QAction *datewise;
    QAction *Slipwise;
    QAction *Struck;
    QAction *urtpt;
    QAction *ulogrep;
    QAction *mtrpt;
    QAction *cdb;
    QAction *rptshift;
    QMenu *RTR;
    QAction *RTRNAME;
    QAction *rts;
    QMenu *tranrpt;
    QAction *trnswise;
    QMenu *prerpt;
    QAction *prerech;
    QAction *preusage;
    QAction *prebalchk;
    QMenu *delop;
    QAction *dslip;
    QAction *inst;
    QMenu *color;
    QAction *bkco;
    QAction *fcol;
    QAction *ftsycol;
    QAction *tbset;

signals:
    void screenActivated(QWidget *screen);

protected:
    void closeEvent(QCloseEvent *event) override;

private slots:
    void cpan_Click();
    void cpass_Click();
    void cdelpass_Click();
    void cpanlepass_Click();
    void bkco_Click();
    void fcol_Click();
    void ftsycol_Click();
    void MDIForm_Unload();

private:
    explicit MDIForm1(QWidget *parent = nullptr);
    void buildMenus();
    QMenu *addMenu(const char *name, const char *caption, bool shown);
    QAction *addItem(QMenu *menu, const char *name, const char *caption, bool shown, const char *screen = nullptr);
    void applyVisibility(const QList<MenuVisibility> &list);
    void subWindowActivated(QMdiSubWindow *window);
    // Nobody logged in: the login screen comes forward, and true.
    bool nobodyLoggedIn();
    // Runs the item's handler when it is chosen while somebody is logged in.
    void onTrigger(QAction *item, std::function<void()> handler);

    QMdiArea *m_area;
    bool m_closingScreens = false;
    QList<QPointer<QWidget>> m_ownWindows;
    QPointer<QMdiSubWindow> m_lastActive;
};
