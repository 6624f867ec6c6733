#pragma once

#include <QMargins>
#include <QWidget>
#include <memory>

class BandedReport;
class QLabel;
class QPushButton;
class QScrollArea;
class QTimer;

// The print preview of a report: a window of its own, not modal, which keeps its report (and with
// it its own copy of the rows) until it is closed, whatever later reports do and after the screen
// that opened it has closed; a logout closes it with the screens. The user pages through it, prints it on the station's printer and
// saves it as a PDF file. Pages are drawn as they are shown, and laid out in the background once
// the report's rows are in.
class ReportPreview : public QWidget
{
    Q_OBJECT
public:
    static ReportPreview *open(std::unique_ptr<BandedReport> report);
    ~ReportPreview() override;
    // The previews open now, oldest first.
    static QList<ReportPreview *> openPreviews();

    BandedReport &report() { return *m_report; }
    int currentPage() const { return m_page; }   // from 0
    void showPage(int page);
    QString pageText() const;   // as the window shows it: "Page 1 of 3"

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private slots:
    void First_Click();
    void Previous_Click();
    void Next_Click();
    void Last_Click();
    void ZoomIn_Click();
    void ZoomOut_Click();
    void Print_Click();
    void SavePdf_Click();

private:
    explicit ReportPreview(std::unique_ptr<BandedReport> report, QWidget *parent);
    void render();
    // At its design size where the screen's free area has room, else as large as that area; the
    // frame that the window system puts round it lies inside that area too.
    void fitIntoScreen();
    QMargins frameMargins() const;
    void layOutInTheBackground();
    void rowsArrived();
    // Waits for every row; when they could not be read, says so and closes.
    bool allRowsRead();

    std::unique_ptr<BandedReport> m_report;
    int m_page = 0;
    double m_zoom = 1.0;
    QLabel *m_pageLabel;
    QScrollArea *m_scroll;
    QLabel *m_sheet;
    QTimer *m_layout;
    QMargins m_fittedFrame;   // the frame the last fit knew of: none until the window manager's comes
};
