/*
 * Keeps photo names in a draft set. m_seen makes arrived ignore repeats, and once m_closed is set
 * any new arrival is discarded at once. Each name leaves the draft set as it is discarded.
 */
#include "features/products/form/photo_drafts.h"

#include "data/photo/photo_service.h"

namespace korvi::products {

void PhotoDrafts::arrived(const QString &name)
{
    if (m_seen.contains(name))
        return;
    m_seen.insert(name);
    if (m_closed)
        data::PhotoService::discard(name);
    else
        m_drafts.insert(name);
}

void PhotoDrafts::drop(const std::optional<QString> &name)
{
    // remove() is true only for a draft, so a photo the product already had is never discarded
    // here.
    if (name && m_drafts.remove(*name))
        data::PhotoService::discard(*name);
}

void PhotoDrafts::keepOnly(const std::optional<QString> &kept)
{
    if (kept)
        m_drafts.remove(*kept);
    discardDrafts();
}

void PhotoDrafts::close()
{
    m_closed = true;
    discardDrafts();
}

void PhotoDrafts::discardDrafts()
{
    for (const QString &name : std::as_const(m_drafts))
        data::PhotoService::discard(name);
    m_drafts.clear();
}

} // namespace korvi::products
