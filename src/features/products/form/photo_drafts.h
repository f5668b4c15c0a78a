#pragma once

#include <QSet>
#include <QString>
#include <optional>

namespace korvi::products {

// The photos written into the shop's photo folder while one product form is open.
// Until the form is saved each is a file no product refers to: one that the form no
// longer shows (replaced or removed) is deleted at once, and those left when the form
// closes without saving are deleted then, so the folder does not fill with orphans.
// A photo the product already had is never deleted here: other rows or a pending
// upload may still refer to it.
class PhotoDrafts
{
public:
    PhotoDrafts() = default;
    PhotoDrafts(const PhotoDrafts &) = delete;
    PhotoDrafts &operator=(const PhotoDrafts &) = delete;
    ~PhotoDrafts() { close(); }

    // A photo the form wrote. Once the form has closed it is deleted at once (a pick
    // that ended after the user left); a name seen before is ignored.
    void arrived(const QString &name);
    // The form no longer shows `name`: deleted when it is a draft.
    void drop(const std::optional<QString> &name);
    // The product was stored with `kept`: that photo stays; every other draft goes.
    void keepOnly(const std::optional<QString> &kept);
    // The form has closed: every draft left goes, and so does any that arrives later.
    void close();

    bool isDraft(const QString &name) const { return m_drafts.contains(name); }

private:
    void discardDrafts();

    QSet<QString> m_seen;
    QSet<QString> m_drafts;
    bool m_closed = false;
};

} // namespace korvi::products
