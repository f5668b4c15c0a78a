/*
 * Encodes a key as bytes: each part is a one-letter tag, the decimal length of its data, a colon
 * and the data, so name "x" then text "ab" give "e1:xs2:ab".
 */
#include "runtime/container/entry_key.h"

#include <QTimeZone>

namespace korvi::app {

EntryKey::EntryKey(const char *entryName)
{
    addPart('e', QByteArray(entryName));
}

EntryKey &EntryKey::add(const QString &text)
{
    addPart('s', text.toUtf8());
    return *this;
}

EntryKey &EntryKey::add(const std::optional<QString> &text)
{
    if (text)
        return add(*text);
    // An absent text has its own tag, so it differs from an empty one: "n0:" against "s0:".
    addPart('n', {});
    return *this;
}

EntryKey &EntryKey::add(qint64 number)
{
    addPart('i', QByteArray::number(number));
    return *this;
}

EntryKey &EntryKey::add(const QDate &day)
{
    // A valid day is stored as its Julian day number.
    addPart('d', day.isValid() ? QByteArray::number(day.toJulianDay()) : QByteArray("invalid"));
    return *this;
}

EntryKey &EntryKey::add(const QDateTime &moment)
{
    if (!moment.isValid()) {
        addPart('t', "invalid");
        return *this;
    }
    // Milliseconds, then the time spec's number, then the offset or zone id where the spec has
    // one.
    QByteArray data = QByteArray::number(moment.toMSecsSinceEpoch()) + '/' + QByteArray::number(int(moment.timeSpec()));
    switch (moment.timeSpec()) {
    case Qt::OffsetFromUTC:
        data += '/' + QByteArray::number(moment.offsetFromUtc());
        break;
    case Qt::TimeZone:
        data += '/' + moment.timeZone().id();
        break;
    case Qt::LocalTime:
    case Qt::UTC:
        break;
    }
    addPart('t', data);
    return *this;
}

void EntryKey::addPart(char tag, const QByteArray &data)
{
    m_bytes += tag;
    m_bytes += QByteArray::number(data.size());
    m_bytes += ':';
    m_bytes += data;
}

} // namespace korvi::app
