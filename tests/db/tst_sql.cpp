/*
 * Checks that Sql::run gives the same columns and rows in each of three forms: collected in the
 * result, handed one by one to a callback taking a QVariantList, or handed to a callback taking a
 * RawRow. initTestCase opens an in-memory SQLite database once and fills table t. Each data row of
 * handedOverAsRead then runs through all three forms against that shared table.
 * failuresAreReported checks that a bad statement gives an error and never calls the callback.
 */
#include "db/Sql.h"

#include <QSqlDatabase>
#include <QTest>

// Large reads that hand their rows over one at a time give what a plain read gives.
class SqlTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Added with no connection name, this becomes the default connection. The tests never pass
        // a connection to Sql::run.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
        db.setDatabaseName(QStringLiteral(":memory:"));
        QVERIFY(db.open());
        // STRICT keeps each value in its column's declared kind.
        QVERIFY(Sql::run(QStringLiteral("CREATE TABLE t (n INTEGER, r REAL, s TEXT, b BLOB) STRICT")).ok);
        // The rows cover a Null in each column, an empty string next to a Null text, an empty
        // blob, non-ASCII text, a large real (1e15) and whole-valued reals such as 7.0.
        const QList<QVariantList> rows{{1, 2.5, QStringLiteral("SAND"), QByteArray("\x01\x02", 2)},
                                       {2, -0.25, QStringLiteral("SAND"), QVariant()},
                                       {3, QVariant(), QStringLiteral("sable \u00e9\u20ac"), QByteArray()},
                                       {4, 1e15, QString(""), QVariant()},
                                       {5, 7.0, QVariant(), QVariant()},
                                       {6, 7.0, QStringLiteral("SAND"), QVariant()}};
        for (const QVariantList &row : rows)
            QVERIFY(Sql::run(QStringLiteral("INSERT INTO t VALUES (?, ?, ?, ?)"), row).ok);
    }

    void handedOverAsRead_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QVariantList>("params");
        // The twice column is computed rather than stored, so values that come from an expression
        // are covered too.
        QTest::newRow("every row") << "SELECT n, r, s, b, n * 2 AS twice FROM t ORDER BY n" << QVariantList{};
        // Every kind is bound here, a Null included, and the trailing "? IS NULL" makes the Null
        // parameter match every row.
        QTest::newRow("bound values")
            << "SELECT n, s FROM t WHERE n >= ? AND r < ? AND s = ? OR b = ? OR ? IS NULL ORDER BY n"
            << QVariantList{2, 3.0, QStringLiteral("SAND"), QByteArray("\x01\x02", 2), QVariant()};
        // These values have no SQLite kind of their own (a bool, a date and an unsigned number),
        // so their conversion is checked as well.
        QTest::newRow("a true value and a date")
            << "SELECT ? AS a, ? AS b, ? AS c" << QVariantList{true, QDate(2024, 4, 9), 7u};
        // With no rows, the callbacks are never called, yet the columns must still match.
        QTest::newRow("no rows") << "SELECT n FROM t WHERE n > 99" << QVariantList{};
    }

    void handedOverAsRead()
    {
        QFETCH(QString, statement);
        QFETCH(QVariantList, params);
        const SqlResult plain = Sql::run(statement, params);
        QVERIFY2(plain.ok, qPrintable(plain.error));
        QList<QVariantList> taken;
        // The row is moved out to the callback, so the streamed result's own rows stay empty.
        const SqlResult streamed = Sql::run(statement, params, [&](QVariantList &row) { taken << std::move(row); });
        QVERIFY2(streamed.ok, qPrintable(streamed.error));
        QCOMPARE(streamed.columns, plain.columns);
        QVERIFY(streamed.rows.isEmpty());
        QCOMPARE(taken.size(), plain.rows.size());
        for (int r = 0; r < taken.size(); ++r)
            for (int c = 0; c < taken.at(r).size(); ++c) {
                const QVariant &got = taken.at(r).at(c), &want = plain.rows.at(r).at(c);
                // The meta type and nullness are compared as well as ==, so a whole number read
                // where a real was, or a Null where an empty value was, fails the check.
                QVERIFY2(got.metaType() == want.metaType() && got.isNull() == want.isNull() && got == want,
                         qPrintable(QStringLiteral("row %1 column %2: %3 against %4")
                                        .arg(r)
                                        .arg(c)
                                        .arg(got.toString(), want.toString())));
            }
        // The raw values carry the same.
        QList<QVariantList> raw;
        // The raw values are rebuilt as QVariants of the same types the plain read gives, so the
        // two lists can be compared directly.
        const SqlResult direct = Sql::run(statement, params, [&](RawRow row) {
            QVariantList values;
            for (const RawValue &v : row) {
                // Text and blob values both arrive as a byte range. Text is decoded as UTF-8, and
                // a blob keeps its bytes.
                const QByteArray bytes(v.text.data(), qsizetype(v.text.size()));
                switch (v.kind) {
                case RawValue::Kind::Whole: values << QVariant(qint64(v.whole)); break;
                case RawValue::Kind::Real: values << QVariant(v.real); break;
                case RawValue::Kind::Text: values << QVariant(QString::fromUtf8(bytes)); break;
                case RawValue::Kind::Blob: values << QVariant(bytes); break;
                // The remaining kind, Null, becomes a null QString variant, which is what the
                // plain read gives for a Null.
                default: values << QVariant(QMetaType::fromType<QString>());
                }
            }
            raw << values;
        });
        QVERIFY2(direct.ok, qPrintable(direct.error));
        QCOMPARE(direct.columns, plain.columns);
        QCOMPARE(raw, plain.rows);
    }

    void failuresAreReported()
    {
        int rows = 0;
        const auto count = [&](QVariantList &) { ++rows; };
        // An unknown column fails the statement, and the error names that column.
        SqlResult r = Sql::run(QStringLiteral("SELECT nothing FROM t"), {}, count);
        QVERIFY(!r.ok);
        QVERIFY(r.error.contains(QStringLiteral("nothing")));
        // A placeholder with no value bound also fails, with some error text.
        r = Sql::run(QStringLiteral("SELECT n FROM t WHERE n = ?"), {}, count);
        QVERIFY(!r.ok);
        QVERIFY(!r.error.isEmpty());
        // Neither failing statement reached the callback.
        QCOMPARE(rows, 0);
    }
};

QTEST_GUILESS_MAIN(SqlTest)
#include "tst_sql.moc"
