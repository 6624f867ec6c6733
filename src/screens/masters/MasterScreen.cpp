/*
 * Ties a master's lifetime to the weighing screen. Form_Load is a slot so that Masters can invoke
 * it by name once, when the screen is first built. closeEvent runs Form_Unload and then accepts,
 * so closing the window also brings the weighing screen back. showInGrid is the shared way the
 * masters fill their grid.
 */
#include "screens/masters/MasterScreen.h"

#include "db/Sql.h"
#include "domain/masters/MasterMessages.h"
#include "screens/masters/MainWindowLinks.h"
#include "screens/masters/MasterGrid.h"

#include <QCloseEvent>

MasterScreen::MasterScreen(const QString &screen, const QString &windowCaption, QWidget *parent) : QWidget(parent)
{
    setObjectName(screen);
    setWindowTitle(windowCaption);
}

void MasterScreen::Form_Load() { MainWindowLinks::closeWeighingScreen(); }

void MasterScreen::closeEvent(QCloseEvent *event)
{
    Form_Unload();
    // Accepting lets the close go ahead; for screens opened by Masters, WA_DeleteOnClose then
    // deletes the screen.
    event->accept();
}

void MasterScreen::Form_Unload() { MainWindowLinks::bringBackWeighingScreen(); }

bool MasterScreen::showInGrid(MasterGrid *grid, const SqlResult &rows, int wideColumn)
{
    // On a failed read the grid keeps its previous rows, and the caller learns of the failure
    // through false.
    if (!MasterMessages::wasRead(rows))
        return false;
    grid->showRows(rows);
    // Whichever column the caller names is set to 4000 twips, converted to pixels by the grid.
    grid->setColumnWidthTwips(wideColumn, 4000);
    return true;
}
