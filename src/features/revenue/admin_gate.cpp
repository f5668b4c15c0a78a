/*
 * Shows either a refusal label or admin content in a stacked layout. Page 0 is always the centred
 * refusal, and any content sits at page 1. follow picks page 1 only for an administrator, and only
 * once content exists. A change of auth state runs follow before emitting userChanged, so
 * listeners find the right page already shown.
 */
#include "features/revenue/admin_gate.h"

#include "l10n/app_localizations.h"
#include "runtime/container/auth_controller.h"
#include "ui/app_colors.h"
#include "ui/app_text.h"

#include <QLabel>
#include <QStackedLayout>

namespace korvi::revenue {

AdminGate::AdminGate(app::AuthController &auth, const QString &refusalName, QWidget *parent)
    : QWidget(parent)
    , m_auth(auth)
    , m_pages(new QStackedLayout(this))
{
    m_refusal = ui::styledLabel(l10n::AppLocalizations::of().adminOnly(),
                                ui::AppText::po(600, 15, ui::colors::mutedGrey), refusalName);
    m_refusal->setAlignment(Qt::AlignCenter);
    m_pages->addWidget(m_refusal);
    connect(&auth, &app::AuthController::stateChanged, this, [this] {
        follow();
        emit userChanged();
    });
}

void AdminGate::setContent(QWidget *content)
{
    // Drops every earlier content page so the new content lands at index 1; old pages are deleted
    // later, not at once.
    while (m_pages->count() > 1) {
        QWidget *old = m_pages->widget(1);
        m_pages->removeWidget(old);
        old->deleteLater();
    }
    m_pages->addWidget(content);
    follow();
}

bool AdminGate::isAdmin() const
{
    return m_auth.state().isAdmin();
}

void AdminGate::follow()
{
    // The count check keeps an administrator on the refusal until some content has been set.
    m_pages->setCurrentIndex(isAdmin() && m_pages->count() > 1 ? 1 : 0);
}

} // namespace korvi::revenue
