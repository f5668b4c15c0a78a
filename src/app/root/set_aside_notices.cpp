/*
 * Turns the store's pending notices into cards shown one at a time. showPending queues each notice
 * not already open or waiting, and drops from the store any whose copy file no longer exists. If
 * no card is open, it then calls showNext, which opens the first waiting card. Accepting that card
 * removes its notice from the store and opens the next.
 */
#include "app/root/set_aside_notices.h"

#include "app/root/set_aside_notice_card.h"

#include <QFileInfo>
#include <QWidget>

namespace korvi::app {

SetAsideNotices::SetAsideNotices(QWidget *anchor, data::SetAsideNoticeStore &store)
    : QObject(anchor)
    , m_anchor(anchor)
    , m_store(store)
{
}

bool SetAsideNotices::isKnown(const data::SetAsideNotice &notice) const
{
    // Notices are matched by copyPath alone, so calling showPending again never queues a notice
    // twice.
    if (m_open && m_open->notice().copyPath == notice.copyPath)
        return true;
    for (const data::SetAsideNotice &waiting : m_waiting) {
        if (waiting.copyPath == notice.copyPath)
            return true;
    }
    return false;
}

void SetAsideNotices::showPending()
{
    for (const data::SetAsideNotice &notice : m_store.pending()) {
        if (isKnown(notice))
            continue;
        if (!QFileInfo::exists(notice.copyPath)) {
            m_store.remove(notice.copyPath);
            continue;
        }
        m_waiting.append(notice);
    }
    if (!m_open)
        showNext();
}

void SetAsideNotices::showNext()
{
    if (m_waiting.isEmpty())
        return;
    // takeFirst is safe here because the list was just checked to be non-empty.
    auto *card = new SetAsideNoticeCard(m_waiting.takeFirst(), m_anchor);
    card->setAttribute(Qt::WA_DeleteOnClose);
    m_open = card;
    // Only acceptance forgets the notice. Because m_open is a QPointer, it also falls back to null
    // if the card is destroyed another way.
    connect(card, &QDialog::accepted, this, [this, card] {
        m_store.remove(card->notice().copyPath);
        m_open = nullptr;
        showNext();
    });
    card->open();
}

} // namespace korvi::app
