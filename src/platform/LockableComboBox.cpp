/*
 * A combo box that can be frozen without being disabled. When locked, its popup, editable text,
 * keys and wheel are all refused, except Tab, Backtab and Esc.
 */
#include "platform/LockableComboBox.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QWheelEvent>

LockableComboBox::LockableComboBox(QWidget *parent) : QComboBox(parent) {}

void LockableComboBox::setLocked(bool locked)
{
    m_locked = locked;
    if (lineEdit())
        lineEdit()->setReadOnly(locked);
}

void LockableComboBox::showPopup()
{
    if (!m_locked)
        QComboBox::showPopup();
}

void LockableComboBox::keyPressEvent(QKeyEvent *event)
{
    // Tab and Esc still leave the box.
    if (m_locked && event->key() != Qt::Key_Tab && event->key() != Qt::Key_Backtab && event->key() != Qt::Key_Escape) {
        // Accepting the event stops it from reaching QComboBox, so arrow keys and typing cannot
        // change the choice.
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
}

void LockableComboBox::wheelEvent(QWheelEvent *event)
{
    if (m_locked) {
        event->accept();
        return;
    }
    QComboBox::wheelEvent(event);
}
