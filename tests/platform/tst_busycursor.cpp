/*
 * Checks that BusyCursor::during shows the wait override cursor while its function runs, even when
 * calls nest, passes back the function's result, and removes the override cursor afterwards.
 */
#include "platform/BusyCursor.h"

#include <QApplication>
#include <QTest>

namespace {
// Gives the shape of the top override cursor, or nullopt when none is set.
std::optional<Qt::CursorShape> shownCursor()
{
    const QCursor *c = QGuiApplication::overrideCursor();
    return c ? std::optional(c->shape()) : std::nullopt;
}
}

class BusyCursorTest : public QObject
{
    Q_OBJECT

private slots:
    // The wait cursor stands while the work runs, a work inside it too, and goes with it.
    void theWaitCursorStandsForTheWorkOnly()
    {
        QCOMPARE(shownCursor(), std::nullopt);
        QList<std::optional<Qt::CursorShape>> seen;
        const int answer = BusyCursor::during([&] {
            seen << shownCursor();
            BusyCursor::during([&] { seen << shownCursor(); });
            seen << shownCursor();
            return 42;
        });
        QCOMPARE(answer, 42);
        // The inner call must not drop the outer wait cursor: the third sample, taken after the
        // inner call returns, is still WaitCursor.
        QCOMPARE(seen, QList<std::optional<Qt::CursorShape>>(3, Qt::WaitCursor));
        QCOMPARE(shownCursor(), std::nullopt);
    }
};

QTEST_MAIN(BusyCursorTest)
#include "tst_busycursor.moc"
