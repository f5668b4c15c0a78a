#include "data/local/rows/column_info.h"

namespace korvi::data {

QString ColumnInfo::definition() const
{
    QString text = QLatin1Char('"') + name + QStringLiteral("\" ") + sqlTypeName(type)
                   + (nullable ? QStringLiteral(" NULL") : QStringLiteral(" NOT NULL"));
    if (!sqlDefault.isEmpty())
        text += QStringLiteral(" DEFAULT ") + sqlDefault;
    if (booleanCheck())
        text += QStringLiteral(" CHECK (\"") + name + QStringLiteral("\" IN (0, 1))");
    return text;
}

ColumnInfo ColumnInfo::withDefault(const QString &sqlLiteralOrExpression) const
{
    ColumnInfo copy = *this;
    copy.sqlDefault = sqlLiteralOrExpression;
    return copy;
}

ColumnInfo ColumnInfo::defaultText(const QString &text) const
{
    QString quoted = text;
    quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
    return withDefault(QLatin1Char('\'') + quoted + QLatin1Char('\''));
}

ColumnInfo ColumnInfo::defaultInteger(qint64 value) const
{
    return withDefault(QString::number(value));
}

ColumnInfo ColumnInfo::defaultBool(bool value) const
{
    return withDefault(value ? QStringLiteral("1") : QStringLiteral("0"));
}

ColumnInfo ColumnInfo::defaultNow() const
{
    return withDefault(QStringLiteral("(CAST(strftime('%s', CURRENT_TIMESTAMP) AS INTEGER))"));
}

ColumnInfo ColumnInfo::withClientUuid() const
{
    ColumnInfo copy = *this;
    copy.clientUuid = true;
    return copy;
}

ColumnInfo ColumnInfo::assignedBySqlite() const
{
    ColumnInfo copy = *this;
    copy.rowidAlias = true;
    return copy;
}

ColumnInfo ColumnInfo::masked() const
{
    ColumnInfo copy = *this;
    copy.secret = true;
    return copy;
}

QString lowerCamelCase(const QString &sqlName)
{
    QString field;
    field.reserve(sqlName.size());
    bool upper = false;
    for (const QChar c : sqlName) {
        if (c == QLatin1Char('_')) {
            upper = true;
            continue;
        }
        field += upper ? c.toUpper() : c;
        upper = false;
    }
    return field;
}

} // namespace korvi::data
