/*
 * Builds a centred modal card telling the user that a shop's file was set aside. It names the
 * copy's full path and the shop's file name, and has one button that accepts the card. Rejection,
 * as Escape triggers for a dialog, is overridden to do nothing, so only that button closes it.
 */
#include "app/root/set_aside_notice_card.h"

#include "l10n/app_localizations.h"
#include "ui/app_theme.h"
#include "ui/dialog_parts.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace korvi::app {

SetAsideNoticeCard::SetAsideNoticeCard(const data::SetAsideNotice &notice, QWidget *parent)
    : ui::ModalSurface(Placement::centredCard, parent)
    , m_notice(notice)
{
    setObjectName(QStringLiteral("setAsideNotice"));
    // The copy's full name is long: a wider card keeps it on few lines.
    setCardWidth(520);
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    QLabel *title = ui::dialogTitle(texts.shopSetAsideNoticeTitle());
    m_message = ui::dialogMessage(
        texts.shopSetAsideNotice(QDir::toNativeSeparators(notice.copyPath), QFileInfo(notice.shopPath).fileName()));
    m_message->setObjectName(QStringLiteral("setAsideNoticeMessage"));
    m_message->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_seen = ui::themedButton(texts.shopSetAsideNoticeSeen(), ui::buttonKind::primary);
    m_seen->setObjectName(QStringLiteral("setAsideNoticeSeen"));
    // Default but not auto-default: Enter presses this button, and focus moving elsewhere in the
    // card does not take the default away from it.
    m_seen->setAutoDefault(false);
    m_seen->setDefault(true);

    auto *row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(m_seen);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 22);
    column->setSpacing(10);
    column->addWidget(title);
    column->addWidget(m_message);
    column->addSpacing(10);
    column->addLayout(row);
    connect(m_seen, &QPushButton::clicked, this, &QDialog::accept);
}

void SetAsideNoticeCard::reject()
{
    // Stays open until the user has pressed its button.
}

} // namespace korvi::app
