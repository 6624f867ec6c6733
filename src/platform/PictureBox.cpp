/*
 * Paints its frame, then the picture unscaled at the top-left corner; setting a picture schedules
 * a repaint.
 */
#include "platform/PictureBox.h"

#include <QPainter>

PictureBox::PictureBox(QWidget *parent) : QFrame(parent) {}

void PictureBox::setPicture(const QImage &picture)
{
    m_picture = picture;
    update();
}

void PictureBox::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    if (!m_picture.isNull()) {
        QPainter painter(this);
        painter.drawImage(QPoint(0, 0), m_picture);
    }
}
