/*
 * Reads and switches update mode through the two buttons it wraps, holding no state of its own.
 */
#include "screens/masters/UpdateMode.h"

#include <QPushButton>

namespace {
const QString saveCaption = QStringLiteral("Save");
}

// Any caption other than "Save" counts as update mode.
bool UpdateMode::isOn() const { return m_save->text() != saveCaption; }

void UpdateMode::enter()
{
    m_save->setText(QStringLiteral("Update"));
    m_cancel->show();
}

void UpdateMode::leave()
{
    m_save->setText(saveCaption);
    // Hiding Cancel Update also takes it out of the Tab chain until the next pick shows it.
    m_cancel->hide();
}
