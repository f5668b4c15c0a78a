#pragma once

#include "data/local/rows/cell.h"
#include "data/local/rows/column_info.h"
#include "data/local/rows/table_info.h"

#include <QDateTime>
#include <QString>

namespace korvi::test {

// A row of table T built from its column list: every column set to a value of its own
// (variant 0), or every column that may be empty left empty (variant 1). Texts carry
// quotes and accents; date-times are whole seconds, as stored.
template<typename T>
typename T::Row sampleRow(int variant)
{
    typename T::Row row{};
    const data::TableInfo &table = T::info();
    const QDateTime base(QDate(2024, 3, 9), QTime(9, 15, 4), Qt::LocalTime);
    for (size_t i = 0; i < table.columns.size(); ++i) {
        const data::ColumnInfo &column = table.columns[i];
        data::Cell cell;
        if (column.name == QLatin1String("id")) {
            cell = QStringLiteral("%1-%2").arg(table.name).arg(variant);
        } else if (variant == 1 && column.nullable) {
            cell = std::monostate{};
        } else {
            switch (column.type) {
            case data::ColumnType::Text:
                cell = QStringLiteral("%1 « é \"' » %2").arg(column.field).arg(variant);
                break;
            case data::ColumnType::Integer:
                cell = qint64((i * 1000 + 7 + variant) * (i % 2 ? -1 : 1));
                break;
            case data::ColumnType::Boolean:
                cell = (i + variant) % 2 == 0;
                break;
            case data::ColumnType::DateTime:
                cell = base.addSecs(qint64(i) * 3671 + variant * 86400);
                break;
            }
        }
        column.intoRow(&row, std::move(cell));
    }
    return row;
}

} // namespace korvi::test
