/*
 * One screen class serves every single-column master, each described by a ListMasterKind. It
 * builds the same controls at fixed twip positions and turns the kind's Tab order list into
 * widgets. It then hands Text1 to PickListMaster as the only, key box. Upper-casing, captions
 * taken from the menu and the handling of a failed in-use test are switched per kind.
 */
#include "screens/masters/list_master.h"

#include "screens/app/ScreenHelpers.h"
#include "screens/masters/MainWindowLinks.h"
#include "screens/masters/MasterControls.h"
#include "screens/masters/MasterGrid.h"
#include "screens/masters/MasterLayout.h"
#include "screens/masters/UpperCaseKeys.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

list_master::list_master(const ListMasterKind &kind, QWidget *parent)
    : PickListMaster(kind.screen, kind.windowCaption, MasterTable(kind.table, {kind.column}, kind.slipColumn),
                     kind.emptyValueMessage, kind.inUseMessage, parent),
      m_kind(kind)
{
    using namespace MasterControls;
    Label1 = label(this, QStringLiteral("Label1"), kind.title, sansSerif(13.5, true));
    frame(Label1);
    paintRed(Label1);
    Label2 << label(this, QStringLiteral("Label2_0"), kind.fieldLabel, sansSerif(12))
           << label(this, QStringLiteral("Label2_1"), QStringLiteral("Search:"), sansSerif(12));
    Text1 = whiteBox(this, QStringLiteral("Text1"));
    // The numbering differs from NameAddressMaster: here Command1 is Save and Command4 is Cancel
    // Update.
    Command1 = button(this, QStringLiteral("Command1"), QStringLiteral("Save"));
    Command2 = button(this, QStringLiteral("Command2"), QStringLiteral("Delete"));
    Command3 = button(this, QStringLiteral("Command3"), QStringLiteral("Close"));
    Command4 = button(this, QStringLiteral("Command4"), QStringLiteral("Cancel Update"));
    // Stays hidden until a pick makes UpdateMode::enter show it.
    Command4->hide();
    Label4 = label(this, QStringLiteral("Label4"), kind.hint, sansSerif(9.75, true));
    frame(Label4);
    paintRed(Label4);
    MSHFlexGrid1 = grid(this);
    Text2 = whiteBox(this, QStringLiteral("Text2"));

    // Every member places its controls as the transport master does.
    MasterLayout::place(Label1, 1920, 0, 3135, 495);
    // Captions sit at the left, and the box, hint, grid and search box all start near x 1320, at
    // tops 600, 1680, 2160 and 6240.
    MasterLayout::place(Label2[0], 0, 600, 1260, 255);
    MasterLayout::place(Text1, 1320, 600, 4740, 405);
    MasterLayout::place(Command1, 1365, 1080, 855, 375);
    MasterLayout::place(Command2, 2445, 1080, 855, 375);
    MasterLayout::place(Command3, 3525, 1080, 855, 375);
    MasterLayout::place(Command4, 4680, 1080, 1335, 375);
    MasterLayout::place(Label4, 1320, 1680, 5175, 375);
    MasterLayout::place(MSHFlexGrid1, 1320, 2160, 4695, 3975);
    MasterLayout::place(Label2[1], 240, 6240, 1020, 375);
    MasterLayout::place(Text2, 1320, 6240, 4740, 405);

    QList<QWidget *> order;
    // Each enum value maps to one widget. Any focusable control the kind leaves out becomes
    // click-only in setTabOrder.
    for (ListMasterKind::Control c : kind.tabOrder) {
        switch (c) {
        case ListMasterKind::Control::Close: order << Command3; break;
        case ListMasterKind::Control::Delete: order << Command2; break;
        case ListMasterKind::Control::Save: order << Command1; break;
        case ListMasterKind::Control::ValueBox: order << Text1; break;
        case ListMasterKind::Control::CancelUpdate: order << Command4; break;
        case ListMasterKind::Control::Grid: order << MSHFlexGrid1; break;
        case ListMasterKind::Control::SearchBox: order << Text2; break;
        }
    }
    MasterLayout::setTabOrder(this, order);

    // Installed after every control exists, because the filter only watches the children present
    // at that moment.
    if (kind.upperCaseKeys)
        UpperCaseKeys::install(this);

    // {Text1} is both the key box and the whole of values(), matching the table's single column.
    usePickControls({{Text1}, Text2, Command1, Command4, MSHFlexGrid1});

    connect(Command1, &QPushButton::clicked, this, &list_master::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &list_master::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &list_master::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &list_master::Command4_Click);
    connect(Text2, &QLineEdit::textChanged, this, &list_master::Text2_Change);
}

void list_master::Form_Activate()
{
    ApplyDisplaySettings(this);
    // Without the flag, or when the menu has no such item, the design title and field caption
    // stay.
    if (m_kind.captionsFromMenu) {
        if (const std::optional<QString> caption = MainWindowLinks::menuCaption(m_kind.menuItem)) {
            Label1->setText(*caption);
            Label2[0]->setText(fieldLabelFromCaption(*caption));
        }
    }
    refreshList();
    // No choices need resetting here; PickListMaster's resetChoices does nothing for this class.
    emptyBoxes();
}

void list_master::Command1_Click() { saveOrUpdate(); }

// With StopAtFirst, a failed in-use query is reported as "not deleted". Otherwise the failure is
// treated as "in use" and the row stays.
void list_master::Command2_Click() { deleteRow(m_kind.deleteFailure == ListMasterKind::DeleteFailure::StopAtFirst); }

void list_master::Command3_Click() { MainWindowLinks::unload(this); }

void list_master::Command4_Click() { cancelUpdate(); }

void list_master::Text2_Change() { searchChanged(); }
