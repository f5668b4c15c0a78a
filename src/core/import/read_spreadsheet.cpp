/*
 * Picks a reader for an import file. Empty bytes are refused first, then an older Excel workbook
 * recognised by name or by compound-file signature; only after that does the extension choose the
 * CSV or XLSX reader.
 */
#include "core/import/read_spreadsheet.h"

#include "core/import/csv_reader.h"
#include "core/import/spreadsheet_exceptions.h"
#include "core/import/xlsx_reader.h"

namespace korvi::core::importing {

namespace {

// The first bytes of a compound file, the container of the older Excel workbooks.
bool isCompoundFile(const QByteArray &bytes)
{
    static const QByteArray signature = QByteArray::fromHex("D0CF11E0A1B11AE1");
    return bytes.startsWith(signature);
}

} // namespace

Spreadsheet readSpreadsheet(const QByteArray &bytes, const QString &fileName)
{
    if (bytes.isEmpty())
        throw unreadableBecause("the file is empty");
    const QString name = fileName.toLower();
    // The signature check runs whatever the extension, so a legacy workbook renamed to .csv or
    // .xlsx still gets LegacyXlsException.
    if (name.endsWith(QLatin1String(".xls")) || isCompoundFile(bytes))
        throw LegacyXlsException();
    if (name.endsWith(QLatin1String(".csv")))
        return readCsv(bytes);
    if (name.endsWith(QLatin1String(".xlsx")))
        return readXlsx(bytes);
    throw UnsupportedFileException();
}

} // namespace korvi::core::importing
