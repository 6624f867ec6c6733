/*
 * Makes the controls that Form37 and Form40 share, each placed in twips on the screen it is given,
 * and fills a party box from PrepaidAccounts.
 */
#include "screens/accounts/PrepaidControls.h"

#include "domain/accounts/PrepaidAccounts.h"
#include "platform/Dialogs.h"
#include "platform/Twips.h"
#include "screens/masters/MasterControls.h"

#include <QComboBox>
#include <QLineEdit>

namespace PrepaidControls {

QComboBox *partyBox(QWidget *screen, double left, double top, double width, double height)
{
    auto *box = Twips::make<QComboBox>(screen, QStringLiteral("Combo1"), left, top, width, height);
    box->setEditable(true);
    // Typed names are not added to the list, but currentText still gives what was typed.
    box->setInsertPolicy(QComboBox::NoInsert);
    return box;
}

void fillParties(QComboBox *box)
{
    const Result<QStringList> parties = PrepaidAccounts::parties();
    if (!parties.ok())
        boxes().message(QStringLiteral("The party list could not be read: %1").arg(parties.error()),
                        Dialogs::Icon::Exclamation);
    // On a failed read the message is shown and the list stays empty. Either way, no party starts
    // chosen.
    box->addItems(parties.valueOr({}));
    box->setCurrentIndex(-1);
}

QLineEdit *sumBox(QWidget *screen, double left, double top, double width, double height)
{
    auto *box = Twips::make<QLineEdit>(screen, QStringLiteral("Text3"), left, top, width, height);
    box->setReadOnly(true);
    box->setAlignment(Qt::AlignRight);
    box->setFont(MasterControls::sansSerif(8.25, true));
    QPalette black = box->palette();
    black.setColor(QPalette::Text, Qt::black);
    box->setPalette(black);
    return box;
}
}
