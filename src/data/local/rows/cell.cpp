/*
 * Converts cells between their in-memory variant form, the values bound to and read back from
 * SQLite, and the text shown to people. Writing maps every cell to NULL, text or a 64-bit integer,
 * so booleans become 1 or 0 and date-times whole Unix seconds. Reading is led by the column's
 * type: it accepts the looser forms SQLite may return and throws, naming the column, when a value
 * cannot be converted. Equality and hashing both judge date-times by instant plus the local-or-UTC
 * flag, so they agree on which date-times match.
 */
#include "data/local/rows/cell.h"

#include <QHashFunctions>
#include <cmath>
#include <stdexcept>

namespace korvi::data {

namespace {

// Mixes `value` into `seed`, with shifts of the seed so that the order of combining changes the
// result; cellHash chains the alternative index and then the value through it.
size_t combine(size_t seed, size_t value)
{
    return seed ^ (value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2));
}

// Any time spec other than local time counts as UTC here, so a fixed-offset or time-zone value is
// compared, hashed and printed as UTC.
bool isUtc(const QDateTime &value)
{
    return value.timeSpec() != Qt::LocalTime;
}

[[noreturn]] void failRead(const QString &what, const QString &reason)
{
    throw std::runtime_error(QString(what + QStringLiteral(": ") + reason).toStdString());
}

// SQLite may hand back an integer column as an integer, a double or text, depending on what was
// stored, so each form is accepted; `what` only names the column in the error.
qint64 integerFromSql(const QVariant &stored, const QString &what)
{
    switch (stored.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::Bool:
        return stored.toLongLong();
    case QMetaType::Double: {
        const double value = stored.toDouble();
        if (!std::isfinite(value))
            failRead(what, QStringLiteral("the stored number is not finite"));
        // A finite double is truncated toward zero: 3.9 gives 3, and -3.9 gives -3.
        return qint64(std::trunc(value));
    }
    default: {
        // Any other type is read as trimmed text: " 42 " gives 42, while "4.5" or "abc" throws.
        bool ok = false;
        const QString text = stored.toString().trimmed();
        const qint64 value = text.toLongLong(&ok);
        if (!ok)
            failRead(what, QStringLiteral("\"%1\" is not an integer").arg(text));
        return value;
    }
    }
}

QString textFromSql(const QVariant &stored)
{
    switch (stored.typeId()) {
    // Blobs are decoded as UTF-8; doubles are printed with 17 significant digits so that the text
    // reads back as the same double.
    case QMetaType::QByteArray:
        return QString::fromUtf8(stored.toByteArray());
    case QMetaType::Double:
        return QString::number(stored.toDouble(), 'g', 17);
    default:
        return stored.toString();
    }
}

} // namespace

QString sqlTypeName(ColumnType type)
{
    return type == ColumnType::Text ? QStringLiteral("TEXT") : QStringLiteral("INTEGER");
}

QString valueTypeDescription(ColumnType type)
{
    switch (type) {
    case ColumnType::Text:
        return QStringLiteral("a text");
    case ColumnType::Integer:
        return QStringLiteral("an integer");
    case ColumnType::Boolean:
        return QStringLiteral("a boolean");
    case ColumnType::DateTime:
        return QStringLiteral("a date-time");
    }
    return {};
}

QDateTime dateTimeFromUnixSeconds(qint64 seconds)
{
    // The result is flagged local time whatever flag the value had when written, so a UTC
    // date-time read back differs from the original under cellsEqual.
    return QDateTime::fromMSecsSinceEpoch(seconds * 1000, Qt::LocalTime);
}

qint64 dateTimeToUnixSeconds(const QDateTime &value)
{
    // Integer division truncates toward zero: the remainder is dropped.
    return value.toMSecsSinceEpoch() / 1000;
}

QVariant cellToSql(const Cell &cell)
{
    return std::visit(
        [](const auto &value) -> QVariant {
            using T = std::decay_t<decltype(value)>;
            // Only std::monostate and an invalid date-time bind NULL. A null QString binds an
            // empty string, so a NOT NULL text column still accepts it. A date-time at
            // 14:03:22.750 binds its Unix seconds, with the .750 dropped.
            if constexpr (std::is_same_v<T, std::monostate>)
                return {};
            else if constexpr (std::is_same_v<T, QString>)
                return value.isNull() ? QVariant(QStringLiteral("")) : QVariant(value);
            else if constexpr (std::is_same_v<T, qint64>)
                return QVariant::fromValue<qint64>(value);
            else if constexpr (std::is_same_v<T, bool>)
                return QVariant::fromValue<qint64>(value ? 1 : 0);
            else
                return value.isValid() ? QVariant::fromValue<qint64>(dateTimeToUnixSeconds(value)) : QVariant();
        },
        cell);
}

Cell cellFromSql(const QVariant &stored, ColumnType type, const QString &what)
{
    // NULL comes back as an empty cell for every column type, before any conversion is tried.
    if (!stored.isValid() || stored.isNull())
        return std::monostate{};
    switch (type) {
    case ColumnType::Text:
        return textFromSql(stored);
    case ColumnType::Integer:
        return integerFromSql(stored, what);
    case ColumnType::Boolean:
        // A boolean accepts a double, where any non-zero value is true, and text. Text that parses
        // as an integer is true unless it is 0; text that does not parse at all is read as true.
        if (stored.typeId() == QMetaType::Double)
            return stored.toDouble() != 0.0;
        if (stored.typeId() == QMetaType::QString) {
            bool ok = false;
            const qint64 number = stored.toString().trimmed().toLongLong(&ok);
            return !ok || number != 0;
        }
        // Integers and all other types go through integerFromSql, so an unreadable value throws
        // with the column name.
        return integerFromSql(stored, what) != 0;
    case ColumnType::DateTime:
        // Storage holds whole seconds, so the cell read back has zero milliseconds and the local
        // flag.
        return dateTimeFromUnixSeconds(integerFromSql(stored, what));
    }
    return std::monostate{};
}

bool cellsEqual(const Cell &a, const Cell &b)
{
    // Cells of different alternatives never match, so qint64 1 and bool true differ.
    if (a.index() != b.index())
        return false;
    if (const auto *left = std::get_if<QDateTime>(&a)) {
        const auto &right = std::get<QDateTime>(b);
        // Any two invalid date-times are equal, and an invalid one never equals a valid one.
        if (!left->isValid() || !right.isValid())
            return left->isValid() == right.isValid();
        return left->toMSecsSinceEpoch() == right.toMSecsSinceEpoch() && isUtc(*left) == isUtc(right);
    }
    // Other alternatives use variant equality; QString equality treats a null and an empty string
    // alike.
    return a == b;
}

size_t cellHash(const Cell &cell, size_t seed)
{
    // A date-time hashes the same instant and flag that cellsEqual compares, and every invalid
    // date-time hashes to 1, so date-times that compare equal hash alike.
    const size_t value = std::visit(
        [](const auto &v) -> size_t {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>)
                return 0x5bd1e995U;
            else if constexpr (std::is_same_v<T, QDateTime>)
                return v.isValid() ? combine(qHash(v.toMSecsSinceEpoch()), isUtc(v) ? 1 : 0) : 1;
            else
                return qHash(v);
        },
        cell);
    // The alternative index is mixed in first, so the same hashed value under two alternatives
    // still gives different results.
    return combine(combine(seed, cell.index()), value);
}

QString formatDateTime(const QDateTime &value, QChar separator)
{
    // A UTC-flagged value goes through toUTC before its fields are taken, so an offset time is
    // printed as its UTC wall time.
    const QDateTime shown = isUtc(value) ? value.toUTC() : value;
    const QDate date = shown.date();
    const QTime time = shown.time();
    // Fields are zero-padded to fixed widths: 9:05:07 with 42 ms becomes 09:05:07.042.
    QString text = QString::asprintf("%04d-%02d-%02d", date.year(), date.month(), date.day());
    text += separator;
    text += QString::asprintf("%02d:%02d:%02d.%03d", time.hour(), time.minute(), time.second(), time.msec());
    if (isUtc(value))
        text += QLatin1Char('Z');
    return text;
}

QString cellText(const Cell &cell)
{
    return std::visit(
        [](const auto &v) -> QString {
            using T = std::decay_t<decltype(v)>;
            // Unlike cellToSql, a null QString is shown as it is, and only monostate or an invalid
            // date-time shows "null".
            if constexpr (std::is_same_v<T, std::monostate>)
                return QStringLiteral("null");
            else if constexpr (std::is_same_v<T, QString>)
                return v;
            else if constexpr (std::is_same_v<T, qint64>)
                return QString::number(v);
            else if constexpr (std::is_same_v<T, bool>)
                return v ? QStringLiteral("true") : QStringLiteral("false");
            else
                return v.isValid() ? formatDateTime(v, QLatin1Char(' ')) : QStringLiteral("null");
        },
        cell);
}

} // namespace korvi::data
