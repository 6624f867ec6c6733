#pragma once

#include <QFrame>
#include <QImage>

// A panel that may show a picture at its top-left corner and may hold other controls.
class PictureBox : public QFrame
{
    Q_OBJECT
public:
    explicit PictureBox(QWidget *parent = nullptr);
    void setPicture(const QImage &picture);
    QImage picture() const { return m_picture; }
    void clearPicture() { setPicture({}); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_picture;
};
