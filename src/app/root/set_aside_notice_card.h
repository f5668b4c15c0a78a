#pragma once

#include "data/local/prefs/set_aside_notice_store.h"
#include "ui/modal_surface.h"

class QLabel;
class QPushButton;

namespace korvi::app {

// The notice of a shop set aside: that another file had taken the shop file's place,
// where the shop's data was saved and how to get the shop back, with one button. Only
// that button closes it (accepted): Escape, which closes the other dialogs, leaves it
// open, so that a key pressed out of habit does not drop a notice nobody has read.
class SetAsideNoticeCard : public ui::ModalSurface
{
    Q_OBJECT

public:
    SetAsideNoticeCard(const data::SetAsideNotice &notice, QWidget *parent);

    const data::SetAsideNotice &notice() const { return m_notice; }
    QLabel *messageLabel() const { return m_message; }
    QPushButton *seenButton() const { return m_seen; }

public slots:
    void reject() override;

private:
    data::SetAsideNotice m_notice;
    QLabel *m_message;
    QPushButton *m_seen;
};

} // namespace korvi::app
