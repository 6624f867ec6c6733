/*
 * Builds the fixed list of one-column masters once and finds a member by its screen or its menu
 * item. members() puts together twelve entries: six spelled out field by field through member(),
 * and six user-field masters that userField() derives from their number. all() keeps the list in a
 * function-local static that is built on the first call, so the pointers that byScreen and
 * byMenuItem hand out stay valid for the rest of the program. fieldLabelFromCaption turns a menu
 * caption into a field label.
 */
#include "domain/masters/ListMasterKind.h"

namespace {
using C = ListMasterKind::Control;
using F = ListMasterKind::DeleteFailure;

// Each literal is read as Latin-1, one byte per character.
QString s(const char *text) { return QString::fromLatin1(text); }

// The parameters follow the declaration order of ListMasterKind's fields, because the braced
// return fills them by position. If either order changes, texts move silently into the wrong field
// whenever the types still match.
ListMasterKind member(const char *screen, const char *menuItem, const char *menuCaption, const char *windowCaption,
                      const char *title, const char *fieldLabel, const char *hint, bool captionsFromMenu,
                      const char *table, const char *column, const char *slipColumn, const char *emptyValueMessage,
                      const char *inUseMessage, bool upperCaseKeys, F deleteFailure, QList<C> tabOrder)
{
    // This is aggregate initialization in field order; the Tab order list is moved in rather than
    // copied.
    return {s(screen),       s(menuItem),      s(menuCaption), s(windowCaption),   s(title),      s(fieldLabel),
            s(hint),         captionsFromMenu, s(table),       s(column),          s(slipColumn), s(emptyValueMessage),
            s(inUseMessage), upperCaseKeys,    deleteFailure,  std::move(tabOrder)};
}

// The user-field masters differ only in their number, their hint and their Tab order.
ListMasterKind userField(int n, const char *hint, QList<C> tabOrder)
{
    // One stem serves as both the table and the key column. For n = 3 this gives table "fld3mst",
    // column "fld3" and slip column "adfield3".
    const QString f = QStringLiteral("fld%1").arg(n);
    ListMasterKind k;
    // The screen number is offset by six, so field 1 lives on "Form7" and field 6 on "Form12".
    k.screen = QStringLiteral("Form%1").arg(n + 6);
    k.menuItem = QStringLiteral("fd%1").arg(n);
    k.menuCaption = QStringLiteral("Field%1 Master").arg(n);
    k.windowCaption = QStringLiteral("field%1 master").arg(n);
    k.title = QStringLiteral("Field%1 Master").arg(n);
    k.fieldLabel = QStringLiteral("Field%1").arg(n);
    k.hint = s(hint);
    // upperCaseKeys and deleteFailure are left at their defaults (false, CarryOn) for every user
    // field.
    k.captionsFromMenu = true;
    k.table = f + QStringLiteral("mst");
    k.column = f;
    k.slipColumn = QStringLiteral("adfield%1").arg(n);
    k.emptyValueMessage = QStringLiteral("Please select field%1 from the list").arg(n);
    k.inUseMessage = QStringLiteral("Caonnot Delete Transactions already done for the ") + f;
    k.tabOrder = std::move(tabOrder);
    return k;
}

// Several members share these Tab orders. Each order names all seven controls, except shortOrder,
// which names only four.
QList<ListMasterKind> members()
{
    const QList<C> transportOrder{C::Close, C::Delete, C::Save, C::ValueBox, C::CancelUpdate, C::Grid, C::SearchBox};
    const QList<C> shortOrder{C::ValueBox, C::Save, C::Grid, C::SearchBox};
    const QList<C> fieldOrder{C::CancelUpdate, C::ValueBox, C::Save, C::Delete, C::Close, C::Grid, C::SearchBox};
    const QList<C> vehicleOrder{C::SearchBox, C::CancelUpdate, C::ValueBox, C::Save, C::Delete, C::Close, C::Grid};
    const QList<C> field6Order{C::SearchBox, C::Close, C::Delete, C::Save, C::ValueBox, C::CancelUpdate, C::Grid};
    // The two hints differ only in the blanks between their first two words. Fields 1, 2 and 6
    // take the first hint; fields 3 to 5 take the second.
    const char *twoBlanks = "Select  to update or delete";
    const char *oneBlank = "Select to update or delete";

    // The lookups return the first match in this order. "desti" is the only member whose Delete
    // stops at the first failing statement.
    return {
        member("Form2", "transmst", "Transport Master", "Transport Master", "Transport Master", "Transport",
               "Select on Transport name to update or delete", false, "transport", "transport", "transporter",
               "Please select transport from the list", "Caonnot Delete Transactions already done for the transport",
               false, F::CarryOn, transportOrder),
        member("city", "sm", "Source Master", "Add Source", "Source Master", "Source",
               "Select on Source name to update or delete", false, "city", "city", "source",
               "Please select city from the list", "Caonnot Delete Transactions already done for the city", true,
               F::CarryOn, shortOrder),
        member("desti", "dm", "Destination Master", "Add Destination", " Destination Master", "Destination",
               "Select on destination name to update or delete", false, "dcity", "dcity", "desti",
               "Please select dcity from the list", "Caonnot Delete Transactions already done for the dcity", true,
               F::StopAtFirst, shortOrder),
        member("roycity", "rcity", "&City Master", "Add City", "City Master", "City",
               "Select on City name to update or delete", false, "rcity", "city", "lcity",
               "Please select city from the list", "Caonnot Delete Transactions already done for the city", true,
               F::CarryOn, shortOrder),
        member("Prod_list", "prdmst", "Material Master", "", "Materials Master", "Material",
               "Select on name to update or delete", true, "productlist", "product", "product",
               "Please select product from the list", "Caonnot Delete Transactions already done for the product", true,
               F::CarryOn, fieldOrder),
        member("veh_type", "vehtyp", "Add Vehicle Type", "Add  Vehicle", "Vehicle Master", "Vehicle type",
               "Select on Vehicle name to update or delete", true, "vehiclelist", "vname", "veh_type",
               "Please select transport from the list", "Caonnot Delete Vehicle Name already done for the transport",
               false, F::CarryOn, vehicleOrder),
        userField(1, twoBlanks, fieldOrder),
        userField(2, twoBlanks, fieldOrder),
        userField(3, oneBlank, fieldOrder),
        userField(4, oneBlank, fieldOrder),
        userField(5, oneBlank, fieldOrder),
        userField(6, twoBlanks, field6Order),
    };
}
}

// The static is initialized on the first call only, and this is thread-safe under C++11. Every
// later call returns the same list, so element addresses never change.
const QList<ListMasterKind> &ListMasterKind::all()
{
    static const QList<ListMasterKind> kinds = members();
    return kinds;
}

const ListMasterKind *ListMasterKind::byScreen(const QString &screen)
{
    // A linear scan over the twelve members; an unknown screen gives nullptr.
    for (const ListMasterKind &k : all())
        if (k.screen == screen)
            return &k;
    return nullptr;
}

const ListMasterKind *ListMasterKind::byMenuItem(const QString &menuItem)
{
    for (const ListMasterKind &k : all())
        if (k.menuItem == menuItem)
            return &k;
    return nullptr;
}

// A caption of six characters or fewer gives an empty label. "Field3 Master" has right(6) equal to
// "Master", so the result is "Field3 " with its trailing blank kept.
QString fieldLabelFromCaption(const QString &caption)
{
    if (caption.size() <= 6)
        return {};
    // The function works on a copy because remove() edits in place; the text to remove is still
    // taken from the unchanged caption.
    QString label = caption;
    return label.remove(caption.right(6), Qt::CaseSensitive);
}
