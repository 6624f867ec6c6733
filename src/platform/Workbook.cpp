#include "platform/Workbook.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <ixion/address.hpp>
#include <ixion/model_context.hpp>
#include <orcus/orcus_xlsx.hpp>
#include <orcus/spreadsheet/document.hpp>
#include <orcus/spreadsheet/factory.hpp>
#include <orcus/spreadsheet/sheet.hpp>
#include <orcus/spreadsheet/styles.hpp>
#include <xlsxwriter.h>

#include <cstdio>
#include <exception>

namespace {
const QDate serialOrigin(1899, 12, 30);

// Whether a number format shows a date: one of the built-in date formats, or a code with a day or
// a year outside quotes and brackets.
bool showsDate(const orcus::spreadsheet::number_format_t &format)
{
    if ((format.identifier >= 14 && format.identifier <= 17) || format.identifier == 22)
        return true;
    bool quoted = false, bracketed = false;
    for (const char c : format.format_string) {
        if (c == '"')
            quoted = !quoted;
        else if (!quoted && c == '[')
            bracketed = true;
        else if (!quoted && c == ']')
            bracketed = false;
        else if (!quoted && !bracketed && (c == 'd' || c == 'D' || c == 'y' || c == 'Y'))
            return true;
    }
    return false;
}

bool isDateCell(const orcus::spreadsheet::document &doc, const orcus::spreadsheet::sheet &sheet, ixion::row_t row,
                ixion::col_t column)
{
    const orcus::spreadsheet::styles &styles = doc.get_styles();
    const orcus::spreadsheet::cell_format_t *cell = styles.get_cell_format(sheet.get_cell_format(row, column));
    if (!cell)
        return false;
    // The cell names its format by the file's number; a built-in format has no entry.
    orcus::spreadsheet::number_format_t format;
    format.identifier = cell->number_format;
    for (size_t i = 0; i < styles.get_number_format_count(); ++i) {
        const orcus::spreadsheet::number_format_t *own = styles.get_number_format(i);
        if (own && own->identifier == cell->number_format)
            format = *own;
    }
    return showsDate(format);
}
}

qint64 Workbook::dateSerial(const QDate &date) { return serialOrigin.daysTo(date); }

bool Workbook::open(const QString &path)
{
    m_sheets.clear();
    m_error.clear();
    m_path = path;
    const QFileInfo info(path);
    if (!info.exists() || !info.isReadable()) {
        m_error = QStringLiteral("Cannot read %1").arg(QDir::toNativeSeparators(path));
        return false;
    }
    try {
        orcus::spreadsheet::document doc{orcus::spreadsheet::range_size_t{1048576, 16384}};
        orcus::spreadsheet::import_factory factory{doc};
        orcus::orcus_xlsx reader{&factory};
        reader.read_file(QFile::encodeName(path).toStdString());
        const ixion::model_context &model = doc.get_model_context();
        for (orcus::spreadsheet::sheet_t s = 0; s < orcus::spreadsheet::sheet_t(doc.get_sheet_count()); ++s) {
            Sheet sheet;
            const std::string_view name = doc.get_sheet_name(s);
            sheet.name = QString::fromUtf8(name.data(), qsizetype(name.size()));
            const ixion::abs_range_t range = doc.get_sheet(s)->get_data_range();
            if (range.valid()) {
                for (ixion::row_t r = range.first.row; r <= range.last.row; ++r) {
                    for (ixion::col_t c = range.first.column; c <= range.last.column; ++c) {
                        const ixion::abs_address_t at(s, r, c);
                        QVariant value;
                        switch (model.get_celltype(at)) {
                        case ixion::celltype_t::string: {
                            const std::string_view v = model.get_string_value(at);
                            value = QString::fromUtf8(v.data(), qsizetype(v.size()));
                            break;
                        }
                        case ixion::celltype_t::numeric:
                        case ixion::celltype_t::formula:
                            value = model.get_numeric_value(at);
                            if (isDateCell(doc, *doc.get_sheet(s), r, c))
                                value = serialOrigin.addDays(qint64(value.toDouble()));
                            break;
                        case ixion::celltype_t::boolean:
                            value = model.get_numeric_value(at) != 0;
                            break;
                        default:
                            break;
                        }
                        if (value.isValid())
                            sheet.cells.insert({r + 1, c + 1}, value);
                    }
                }
            }
            m_sheets << sheet;
        }
    } catch (const std::exception &e) {
        m_sheets.clear();
        m_error = QStringLiteral("Cannot read %1: %2").arg(QDir::toNativeSeparators(path), QString::fromUtf8(e.what()));
        return false;
    }
    if (m_sheets.isEmpty())
        m_sheets << Sheet{QStringLiteral("Sheet1"), {}};
    return true;
}

QVariant Workbook::cell(int row, int column) const
{
    return m_sheets.isEmpty() ? QVariant() : m_sheets.first().cells.value({row, column});
}

void Workbook::setCell(int row, int column, const QVariant &value)
{
    if (m_sheets.isEmpty())
        m_sheets << Sheet{QStringLiteral("Sheet1"), {}};
    if (value.isNull() || (value.typeId() == QMetaType::QString && value.toString().isEmpty()))
        m_sheets.first().cells.remove({row, column});
    else
        m_sheets.first().cells.insert({row, column}, value);
}

void Workbook::writeRows(int topRow, int leftColumn, const QList<QVariantList> &rows)
{
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows.at(r).size(); ++c)
            setCell(topRow + r, leftColumn + c, rows.at(r).at(c));
}

int Workbook::lastUsedRow() const
{
    if (m_sheets.isEmpty() || m_sheets.first().cells.isEmpty())
        return 0;
    int last = 0;
    for (auto it = m_sheets.first().cells.keyBegin(); it != m_sheets.first().cells.keyEnd(); ++it)
        last = qMax(last, it->first);
    return last;
}

bool Workbook::save() { return saveAs(m_path); }

bool Workbook::saveAs(const QString &path)
{
    m_error.clear();
    const QFileInfo target(path);
    if (target.exists() && !target.isWritable()) {
        m_error = QStringLiteral("%1 is read-only").arg(QDir::toNativeSeparators(path));
        return false;
    }
    QTemporaryFile temp(target.absolutePath() + QStringLiteral("/.workbook-XXXXXX.xlsx"));
    if (!temp.open()) {
        m_error = QStringLiteral("Cannot write in %1").arg(QDir::toNativeSeparators(target.absolutePath()));
        return false;
    }
    temp.close();
    const QByteArray tempName = QFile::encodeName(temp.fileName());
    lxw_workbook *book = workbook_new(tempName.constData());
    if (!book) {
        m_error = QStringLiteral("Cannot write %1").arg(QDir::toNativeSeparators(path));
        return false;
    }
    lxw_format *dateFormat = workbook_add_format(book);
    format_set_num_format(dateFormat, "dd/mm/yyyy");
    const QList<Sheet> sheets = m_sheets.isEmpty() ? QList<Sheet>{Sheet{QStringLiteral("Sheet1"), {}}} : m_sheets;
    for (const Sheet &sheet : sheets) {
        lxw_worksheet *ws = workbook_add_worksheet(book, sheet.name.toUtf8().constData());
        if (!ws)
            ws = workbook_add_worksheet(book, nullptr);
        for (auto it = sheet.cells.cbegin(); it != sheet.cells.cend(); ++it) {
            const lxw_row_t r = lxw_row_t(it.key().first - 1);
            const lxw_col_t c = lxw_col_t(it.key().second - 1);
            const QVariant &v = it.value();
            switch (v.typeId()) {
            case QMetaType::Double:
            case QMetaType::Float:
            case QMetaType::Int:
            case QMetaType::LongLong:
            case QMetaType::UInt:
            case QMetaType::ULongLong:
                worksheet_write_number(ws, r, c, v.toDouble(), nullptr);
                break;
            case QMetaType::Bool:
                worksheet_write_boolean(ws, r, c, v.toBool(), nullptr);
                break;
            case QMetaType::QDate:
                worksheet_write_number(ws, r, c, double(dateSerial(v.toDate())), dateFormat);
                break;
            default:
                worksheet_write_string(ws, r, c, v.toString().toUtf8().constData(), nullptr);
                break;
            }
        }
    }
    const lxw_error result = workbook_close(book);
    if (result != LXW_NO_ERROR) {
        m_error = QStringLiteral("Cannot write %1: %2").arg(QDir::toNativeSeparators(path), QString::fromUtf8(lxw_strerror(result)));
        return false;
    }
    // rename() puts the new file in the old one's place in one step: there is no moment without it.
    if (std::rename(QFile::encodeName(temp.fileName()).constData(), QFile::encodeName(path).constData()) != 0) {
        m_error = QStringLiteral("Cannot write %1").arg(QDir::toNativeSeparators(path));
        return false;
    }
    temp.setAutoRemove(false);
    m_path = path;
    return true;
}

QString Workbook::columnName(int column)
{
    QString name;
    while (column > 0) {
        const int rest = (column - 1) % 26;
        name.prepend(QChar(u'A' + rest));
        column = (column - 1) / 26;
    }
    return name;
}
