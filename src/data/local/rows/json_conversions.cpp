/*
 * Converts cells to and from JSON, following the column's type on the way in. Text and booleans
 * map directly, and integers must be JSON integers within the qint64 range. Date-times are written
 * as ISO text with a T separator, and read back from ISO text or from an integer count of
 * milliseconds. Each mismatch throws std::invalid_argument carrying the column name, the expected
 * kind and what was found.
 */
#include "data/local/rows/json_conversions.h"

#include <QRegularExpression>
#include <limits>
#include <stdexcept>

namespace korvi::data {

namespace {

[[noreturn]] void failType(const QString &what, const QString &expected, const Json &value)
{
    // Numbers and booleans add their JSON text, as in "price: expected an integer, got number
    // 1.5"; strings, arrays and objects give only their type name.
    QString got = QLatin1String(value.type_name());
    if (value.is_number() || value.is_boolean())
        got += QLatin1Char(' ') + QString::fromStdString(value.dump());
    throw std::invalid_argument(QStringLiteral("%1: expected %2, got %3").arg(what, expected, got).toStdString());
}

qint64 integerFromJson(const Json &value, const QString &what, ColumnType type)
{
    // Unsigned integers above the qint64 maximum are refused rather than wrapped; floating-point
    // values such as 2.0 also fail, since neither integer test matches them.
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number > std::uint64_t(std::numeric_limits<qint64>::max()))
            failType(what, valueTypeDescription(type), value);
        return qint64(number);
    }
    if (value.is_number_integer())
        return value.get<std::int64_t>();
    failType(what, valueTypeDescription(type), value);
}

int fractionToMilliseconds(const QString &digits)
{
    // Milliseconds are the precision kept; further digits are dropped.
    return digits.isEmpty() ? 0 : digits.left(3).leftJustified(3, QLatin1Char('0')).toInt();
}

} // namespace

Json jsonFromText(const QString &text)
{
    // The text goes into JSON as its UTF-8 bytes.
    return Json(text.toStdString());
}

QString textFromJson(const Json &value, const QString &what)
{
    if (!value.is_string())
        failType(what, valueTypeDescription(ColumnType::Text), value);
    return QString::fromStdString(value.get_ref<const std::string &>());
}

QString isoDateTimeText(const QDateTime &value)
{
    return formatDateTime(value, QLatin1Char('T'));
}

QDateTime parseIsoDateTime(const QString &text)
{
    // The groups are: 1 to 3 for year, month and day, with optional dashes so YYYYMMDD also
    // matches; 4 to 7 for hours, minutes, seconds and fraction; 8 for the whole zone; 9 to 11 for
    // the offset sign, hours and minutes.
    thread_local const QRegularExpression pattern(QStringLiteral(
        R"(^([+-]?\d{4,6})-?(\d\d)-?(\d\d))"
        R"((?:[ T](\d\d)(?::?(\d\d)(?::?(\d\d)(?:[.,](\d+))?)?)?)"
        R"(( ?[zZ]| ?([-+])(\d\d)(?::?(\d\d))?)?)?$)"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return {};
    const QDate date(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
    // Absent parts capture empty text, which toInt reads as 0, so a date alone gives midnight and
    // "14:03" gives 14:03:00.000.
    const QTime time(match.captured(4).toInt(), match.captured(5).toInt(), match.captured(6).toInt(),
                     fractionToMilliseconds(match.captured(7)));
    // An out-of-range field, such as month 13 or hour 25, gives an invalid QDateTime, which
    // cellFromJson turns into an error.
    if (!date.isValid() || !time.isValid())
        return {};
    // Without a zone, the text is taken as local time.
    if (match.captured(8).isEmpty())
        return QDateTime(date, time, Qt::LocalTime);
    // A Z or an offset yields a UTC value, so only the instant is kept and the offset itself is
    // lost.
    QDateTime utc(date, time, Qt::UTC);
    if (!match.captured(9).isEmpty()) {
        // "+05" without minutes counts as 300 minutes.
        const int minutes = match.captured(10).toInt() * 60 + match.captured(11).toInt();
        const int sign = match.captured(9) == QLatin1String("-") ? -1 : 1;
        // 10:00+03:00 is 07:00 UTC.
        utc = utc.addSecs(-qint64(sign) * minutes * 60);
    }
    return utc;
}

Json cellToJson(const Cell &cell)
{
    return std::visit(
        [](const auto &v) -> Json {
            using T = std::decay_t<decltype(v)>;
            // Date-times use the T separator and "Z" for UTC; an invalid date-time becomes JSON
            // null, like an empty cell.
            if constexpr (std::is_same_v<T, std::monostate>)
                return nullptr;
            else if constexpr (std::is_same_v<T, QString>)
                return jsonFromText(v);
            else if constexpr (std::is_same_v<T, qint64>)
                return Json(std::int64_t(v));
            else if constexpr (std::is_same_v<T, bool>)
                return Json(v);
            else
                return v.isValid() ? jsonFromText(isoDateTimeText(v)) : Json(nullptr);
        },
        cell);
}

Cell cellFromJson(const Json &value, ColumnType type, const QString &what)
{
    // JSON null gives an empty cell for every type; nullability is not checked here.
    if (value.is_null())
        return std::monostate{};
    switch (type) {
    case ColumnType::Text:
        return textFromJson(value, what);
    case ColumnType::Integer:
        return integerFromJson(value, what, type);
    case ColumnType::Boolean:
        // Only a JSON boolean is accepted, so 0 and 1 fail.
        if (!value.is_boolean())
            failType(what, valueTypeDescription(type), value);
        return value.get<bool>();
    case ColumnType::DateTime: {
        // An integer is read as milliseconds since the epoch, unlike the whole seconds stored in
        // SQL, and is flagged local.
        if (value.is_number_integer())
            return QDateTime::fromMSecsSinceEpoch(integerFromJson(value, what, type), Qt::LocalTime);
        // Any value that is not a string is dumped to its JSON text, so that the error message can
        // quote it.
        const QString text = value.is_string() ? QString::fromStdString(value.get_ref<const std::string &>())
                                               : QString::fromStdString(value.dump());
        const QDateTime parsed = parseIsoDateTime(text);
        if (!parsed.isValid())
            throw std::invalid_argument(
                QStringLiteral("%1: expected a date-time, got \"%2\"").arg(what, text).toStdString());
        return parsed;
    }
    }
    return std::monostate{};
}

} // namespace korvi::data
