/*
 * Shows a banded report page by page in a window of its own. Each page is painted into an image at
 * the current zoom and shown in a scroll area. A zero-interval timer lays out the rest of the
 * report in steps of rows between user events. Printing and saving a PDF first wait for every row,
 * and a failed read closes the window with a message. A process-wide list of guarded pointers
 * records the open previews, and the window is refitted to the screen once the window manager's
 * frame appears.
 */
#include "screens/reports/ReportPreview.h"

#include "db/Database.h"
#include "domain/reports/BandedReport.h"
#include "platform/Dialogs.h"
#include "platform/PrinterPage.h"
#include "screens/app/MDIForm1.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace {
constexpr double screenDpi = 96;
constexpr int rowsPerStep = 5000;   // laid out at a time while the user reads the first pages

// The static is made on first use. Each QPointer in it becomes null when its window is deleted on
// close.
QList<QPointer<ReportPreview>> &opened()
{
    static QList<QPointer<ReportPreview>> previews;
    return previews;
}

QPushButton *button(QWidget *parent, QLayout *layout, const char *name, const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    // As narrow as its caption allows, so that the bar fits a small screen.
    b->setMinimumWidth(b->fontMetrics().horizontalAdvance(caption) + 2 * b->fontMetrics().averageCharWidth() + 8);
    layout->addWidget(b);
    return b;
}
}

ReportPreview::ReportPreview(std::unique_ptr<BandedReport> report, QWidget *parent)
    : QWidget(parent, Qt::Window), m_report(std::move(report))
{
    setObjectName(QStringLiteral("ReportPreview"));
    // Closing deletes the window, which frees its report and its rows and nulls its entry in the
    // opened list.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(m_report->design().title);

    auto *bar = new QHBoxLayout;
    connect(button(this, bar, "First", QStringLiteral("|<")), &QPushButton::clicked, this, &ReportPreview::First_Click);
    connect(button(this, bar, "Previous", QStringLiteral("<")), &QPushButton::clicked, this,
            &ReportPreview::Previous_Click);
    m_pageLabel = new QLabel(this);
    m_pageLabel->setObjectName(QStringLiteral("PageLabel"));
    bar->addWidget(m_pageLabel);
    connect(button(this, bar, "Next", QStringLiteral(">")), &QPushButton::clicked, this, &ReportPreview::Next_Click);
    connect(button(this, bar, "Last", QStringLiteral(">|")), &QPushButton::clicked, this, &ReportPreview::Last_Click);
    connect(button(this, bar, "ZoomOut", QStringLiteral("-")), &QPushButton::clicked, this,
            &ReportPreview::ZoomOut_Click);
    connect(button(this, bar, "ZoomIn", QStringLiteral("+")), &QPushButton::clicked, this,
            &ReportPreview::ZoomIn_Click);
    connect(button(this, bar, "Print", QStringLiteral("Print")), &QPushButton::clicked, this,
            &ReportPreview::Print_Click);
    connect(button(this, bar, "SavePdf", QStringLiteral("Save PDF")), &QPushButton::clicked, this,
            &ReportPreview::SavePdf_Click);
    connect(button(this, bar, "Close", QStringLiteral("Close")), &QPushButton::clicked, this, &QWidget::close);
    bar->addStretch();

    m_sheet = new QLabel;
    m_sheet->setObjectName(QStringLiteral("Sheet"));
    m_scroll = new QScrollArea(this);
    m_scroll->setWidget(m_sheet);
    m_scroll->setAlignment(Qt::AlignHCenter);
    m_scroll->setBackgroundRole(QPalette::Dark);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(m_scroll);

    // With a zero interval the timer fires whenever the event loop is idle, so each layout step
    // runs between user events.
    m_layout = new QTimer(this);
    m_layout->setInterval(0);
    connect(m_layout, &QTimer::timeout, this, &ReportPreview::layOutInTheBackground);
    // Arriving rows restart the layout once every row has been read (see rowsArrived).
    connect(&m_report->source(), &PreviewRows::arrived, this, &ReportPreview::rowsArrived);
}

ReportPreview::~ReportPreview() = default;

ReportPreview *ReportPreview::open(std::unique_ptr<BandedReport> report)
{
    MDIForm1 *main = MDIForm1::existing();
    auto *preview = new ReportPreview(std::move(report), main);
    // Without a main window the preview has no parent and is not closed with the screens.
    if (main)
        main->closeWithScreens(preview);
    // Entries of closed previews are null by now and are pruned before the new one is appended, so
    // the list stays in opening order.
    opened().removeAll(nullptr);
    opened() << preview;
    // The first page is drawn before the window is shown, so the window never appears blank. The
    // background layout starts only afterwards.
    preview->showPage(0);
    preview->fitIntoScreen();
    preview->show();
    preview->raise();
    preview->m_layout->start();
    return preview;
}

void ReportPreview::fitIntoScreen()
{
    const QScreen *screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect room = screen->availableGeometry();
    // A window manager puts its frame round the window some time after it is shown: until then room
    // for a title bar and borders is kept, and the fit is made again when the frame comes.
    m_fittedFrame = frameMargins();
    // Example: the free area is 1920 by 1040 and no frame has come yet, so the margins are 8, 32,
    // 8, 8. The room left is 1904 by 1000, and 900 by 1000 fits inside it unchanged.
    const QMargins frame = m_fittedFrame.isNull() ? QMargins(8, 32, 8, 8) : m_fittedFrame;
    const QSize inside = QSize(900, 1000).boundedTo(room.size().shrunkBy(frame));
    resize(inside);
    // Centred across, at the top: the page is taller than any screen. The place is the frame's.
    move(room.left() + (room.width() - inside.width() - frame.left() - frame.right()) / 2, room.top());
}

QMargins ReportPreview::frameMargins() const
{
    const QRect outer = frameGeometry();
    const QRect inner = geometry();
    // Each margin is the distance from an edge of the client area to the same edge of the frame.
    // Before the frame exists all four are 0.
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

bool ReportPreview::event(QEvent *event)
{
    // The base handling runs first, so the geometry read below already includes this move or
    // resize.
    const bool done = QWidget::event(event);
    // The window manager's frame comes with a move or a resize. Once it has been fitted with, the window
    // is the user's to move, resize or maximize.
    if ((event->type() == QEvent::Move || event->type() == QEvent::Resize) && isVisible() && m_fittedFrame.isNull()
        && !frameMargins().isNull() && windowState() == Qt::WindowNoState)
        fitIntoScreen();
    return done;
}

QList<ReportPreview *> ReportPreview::openPreviews()
{
    QList<ReportPreview *> previews;
    for (const QPointer<ReportPreview> &p : opened())
        if (p && p->isVisible())
            previews << p;
    return previews;
}

void ReportPreview::layOutInTheBackground()
{
    // layOutMore returns false once nothing is left to lay out, and that stops the timer. The
    // label is refreshed at every step, so the total appears as soon as the report is complete.
    if (!m_report->layOutMore(rowsPerStep))
        m_layout->stop();
    m_pageLabel->setText(pageText());
}

void ReportPreview::rowsArrived()
{
    // A read error is reported as soon as rows arrive, not only later when the user prints.
    if (allRowsRead())
        m_layout->start();
}

bool ReportPreview::allRowsRead()
{
    // When every row has been read, nothing else happens here.
    if (m_report->source().waitForAll())
        return true;
    // Told once: the box's own event loop would otherwise deliver the arrival, tell it again and
    // close the window under the first box.
    disconnect(&m_report->source(), &PreviewRows::arrived, this, &ReportPreview::rowsArrived);
    boxes().message(QStringLiteral("The report could not be read: %1").arg(m_report->source().error()),
                    Dialogs::Icon::Critical);
    close();
    return false;
}

QString ReportPreview::pageText() const
{
    QString text = QStringLiteral("Page %1").arg(m_page + 1);
    // Until layout is complete the total is unknown, so the label shows "Page 3", and later "Page
    // 3 of 12".
    if (m_report->isComplete())
        text += QStringLiteral(" of %1").arg(m_report->pagesLaidOut());
    return text;
}

void ReportPreview::showPage(int page)
{
    // Pages not yet laid out, or past the end, are refused. The view then stays where it is, so
    // Next on the last page does nothing.
    if (page < 0 || !m_report->hasPage(page))
        return;
    m_page = page;
    render();
}

void ReportPreview::render()
{
    const double dpi = screenDpi * m_zoom;
    // Page sizes are in twips, 1440 to the inch. At zoom 1 the dpi is 96, so 1440 twips become 96
    // pixels; at zoom 1.25 they become 120.
    QImage image(qRound(BandedReport::pageWidth * dpi / 1440), qRound(BandedReport::pageHeight * dpi / 1440),
                 QImage::Format_RGB32);
    // The image carries the same dpi (96 / 0.0254 is about 3780 dots per metre), so point-sized
    // fonts are drawn at the zoomed scale.
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        PainterPrintJob job(&painter, dpi);
        m_report->drawPage(m_page, job);
    }
    m_sheet->setPixmap(QPixmap::fromImage(image));
    m_sheet->resize(image.size());
    m_pageLabel->setText(pageText());
}

void ReportPreview::First_Click() { showPage(0); }

void ReportPreview::Previous_Click() { showPage(m_page - 1); }

void ReportPreview::Next_Click() { showPage(m_page + 1); }

// While layout is still running, pageCount may still be growing. With no pages, the index -1 is
// refused by showPage.
void ReportPreview::Last_Click() { showPage(m_report->pageCount() - 1); }

void ReportPreview::ZoomIn_Click()
{
    // Each step multiplies by 1.25: 1.0, 1.25, 1.5625 and so on up to 4.0. Zooming out divides the
    // same way down to 0.25.
    m_zoom = qMin(4.0, m_zoom * 1.25);
    render();
}

void ReportPreview::ZoomOut_Click()
{
    m_zoom = qMax(0.25, m_zoom / 1.25);
    render();
}

void ReportPreview::Print_Click()
{
    // Rows that could not be read are said as such, not as a blank page the printer took.
    if (!allRowsRead())
        return;
    // The job goes to the station's printer, and a false result from print is reported as a
    // refusal.
    std::unique_ptr<PrintJob> job = Printer::instance().startJob();
    if (!m_report->print(*job))
        boxes().message(QStringLiteral("The report was not printed: the printer refused it."), Dialogs::Icon::Critical);
}

void ReportPreview::SavePdf_Click()
{
    if (!allRowsRead())
        return;
    QString file = boxes().saveFileName(QStringLiteral("Save PDF"), m_report->design().title + QStringLiteral(".pdf"),
                                        QStringLiteral("PDF files (*.pdf)"));
    if (file.isEmpty())
        return;
    // A name given without the extension gets ".pdf" added; "Report.PDF" is kept as it is.
    if (!file.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        file += QStringLiteral(".pdf");
    // A path that the database names as one of its own files is not written. The returned text
    // says what that file is.
    if (const QString own = Database::ownFileAt(file); !own.isEmpty()) {
        boxes().message(QStringLiteral("The PDF file %1 was not written: it is %2. Choose another file for the PDF.")
                            .arg(file, own),
                        Dialogs::Icon::Critical);
        return;
    }
    // The PDF goes through the same print path as the printer, so the file holds the same pages.
    QtPrinter pdf(file);
    std::unique_ptr<PrintJob> job = pdf.startJob();
    if (!m_report->print(*job))
        boxes().message(QStringLiteral("The PDF file %1 was not written.").arg(file), Dialogs::Icon::Critical);
}

void ReportPreview::keyPressEvent(QKeyEvent *event)
{
    // The paging keys act like the paging buttons. Any other key gets the widget's usual handling.
    switch (event->key()) {
    case Qt::Key_PageDown: Next_Click(); break;
    case Qt::Key_PageUp: Previous_Click(); break;
    case Qt::Key_Home: First_Click(); break;
    case Qt::Key_End: Last_Click(); break;
    default: QWidget::keyPressEvent(event);
    }
}
