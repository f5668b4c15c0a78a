#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>

namespace korvi::app {

// The identity of a shared entry: its name and its arguments, compared by value. Two
// keys are equal exactly when the name and every argument are: texts by their
// characters, numbers by value, date-times by their moment and by how they are
// expressed (local time, UTC, an offset or a zone), so that a local 10:00 and the same
// moment in UTC are two arguments, as are two moments one millisecond apart.
class EntryKey
{
public:
    explicit EntryKey(const char *entryName);

    template<class... Args>
    static EntryKey of(const char *entryName, const Args &...args)
    {
        EntryKey key(entryName);
        (key.add(args), ...);
        return key;
    }

    EntryKey &add(const QString &text);
    EntryKey &add(const std::optional<QString> &text);
    EntryKey &add(qint64 number);
    EntryKey &add(int number) { return add(qint64(number)); }
    EntryKey &add(const QDate &day);
    EntryKey &add(const QDateTime &moment);

    const QByteArray &bytes() const { return m_bytes; }
    friend bool operator==(const EntryKey &, const EntryKey &) = default;
    friend bool operator<(const EntryKey &a, const EntryKey &b) { return a.m_bytes < b.m_bytes; }

private:
    // Every part is tagged and length-prefixed, so no two argument lists give one key.
    void addPart(char tag, const QByteArray &data);

    QByteArray m_bytes;
};

} // namespace korvi::app
