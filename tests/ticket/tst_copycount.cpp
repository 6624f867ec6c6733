/*
 * Checks CopyCount::fromAnswer, which turns the text typed at the copies prompt into a copy count,
 * against a table of answers and the counts each should give.
 */
#include "domain/ticket/CopyCount.h"

#include <QTest>

class CopyCountTest : public QObject
{
    Q_OBJECT

private slots:
    void answers_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("copies");
        QTest::newRow("default") << "1" << 1;
        QTest::newRow("two") << "2" << 2;
        QTest::newRow("blanks around") << "  3 " << 3;
        // Blanks inside the digits are dropped as well as around them, so "1 0" reads as ten.
        QTest::newRow("blanks inside") << "1 0" << 10;
        QTest::newRow("tab") << "\t2" << 2;
        QTest::newRow("largest") << "32767" << 32767;
        // From here on every row expects zero: one past 32767, fractions, a number with a word,
        // letters, grouping commas, zero, negatives and an empty answer all give no copies.
        QTest::newRow("beyond the range") << "32768" << 0;
        QTest::newRow("far beyond") << "40000" << 0;
        QTest::newRow("half") << "2.5" << 0;
        QTest::newRow("three and a half") << "3.5" << 0;
        QTest::newRow("number and word") << "2 copies" << 0;
        QTest::newRow("letters") << "two" << 0;
        // An empty answer, as a cancelled prompt gives, counts as zero copies.
        QTest::newRow("cancelled") << "" << 0;
        QTest::newRow("zero") << "0" << 0;
        QTest::newRow("negative") << "-1" << 0;
        QTest::newRow("grouped") << "1,000" << 0;
    }

    void answers()
    {
        QFETCH(QString, answer);
        QFETCH(int, copies);
        QCOMPARE(CopyCount::fromAnswer(answer), copies);
    }
};

QTEST_MAIN(CopyCountTest)
#include "tst_copycount.moc"
