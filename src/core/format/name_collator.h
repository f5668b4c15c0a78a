#pragma once

#include <QCollator>
#include <QString>
#include <QStringView>

namespace korvi::core {

// The order of names as a French reader expects it: an accented letter sorts with its
// letter ("Élodie" between "Bako" and "Rakoto"), case is ignored ("andry" before
// "Bako"), fixed to French whatever the system's locale. Two names that differ only by
// case compare equal: callers that need a fixed order break the tie themselves (by id).
//
// A QCollator must not be used by two threads at once: each thread or database
// connection keeps its own NameCollator; nameLess() and compareNames() use one per
// thread.
class NameCollator
{
public:
    NameCollator();

    // < 0, 0 or > 0 as `a` sorts before, with or after `b`.
    int compare(QStringView a, QStringView b) const;
    bool operator()(const QString &a, const QString &b) const { return compare(a, b) < 0; }
    // A key that compares as compare() does, for sorting many rows by one name each.
    QCollatorSortKey sortKey(const QString &name) const;

private:
    QCollator m_collator;
};

// compare() and the "sorts before" test of the calling thread's collator.
int compareNames(QStringView a, QStringView b);
bool nameLess(const QString &a, const QString &b);

} // namespace korvi::core
