#pragma once

#include "data/local/prefs/set_aside_notice_store.h"

#include <QList>
#include <QObject>
#include <QPointer>

class QWidget;

namespace korvi::app {

class SetAsideNoticeCard;

// Tells the user of each shop set aside that they have not yet seen (kept in `store`),
// one card at a time over the window of `anchor`, the next once the card before is
// closed. A notice is forgotten when the user presses its card's button, and not
// before: a program closed with the card open shows it again at the next start. One
// whose copy is no longer at its place (the user has already renamed it or put it
// elsewhere) is forgotten without being shown.
class SetAsideNotices : public QObject
{
    Q_OBJECT

public:
    SetAsideNotices(QWidget *anchor, data::SetAsideNoticeStore &store);

    // Shows the notices kept that are neither shown nor waiting already.
    void showPending();
    // The card open now, or null.
    SetAsideNoticeCard *openCard() const { return m_open; }

private:
    void showNext();
    bool isKnown(const data::SetAsideNotice &notice) const;

    QWidget *m_anchor;
    data::SetAsideNoticeStore &m_store;
    QList<data::SetAsideNotice> m_waiting;
    QPointer<SetAsideNoticeCard> m_open;
};

} // namespace korvi::app
