/*
 * Wraps a French, case-insensitive QCollator and gives each thread its own instance for the free
 * comparison functions.
 */
#include "core/format/name_collator.h"

#include <QLocale>

namespace korvi::core {

NameCollator::NameCollator()
    : m_collator(QLocale(QLocale::French, QLocale::France))
{
    m_collator.setCaseSensitivity(Qt::CaseInsensitive);
    m_collator.setIgnorePunctuation(false);
    // With numeric mode off, digits compare one by one, so "10" sorts before "2".
    m_collator.setNumericMode(false);
}

int NameCollator::compare(QStringView a, QStringView b) const
{
    return m_collator.compare(a, b);
}

QCollatorSortKey NameCollator::sortKey(const QString &name) const
{
    return m_collator.sortKey(name);
}

namespace {

const NameCollator &threadCollator()
{
    // Built on a thread's first call and kept for the rest of that thread's life.
    thread_local const NameCollator collator;
    return collator;
}

} // namespace

int compareNames(QStringView a, QStringView b)
{
    return threadCollator().compare(a, b);
}

bool nameLess(const QString &a, const QString &b)
{
    return threadCollator().compare(a, b) < 0;
}

} // namespace korvi::core
