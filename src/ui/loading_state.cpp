/*
 * Shows a 44-wide spinner, 16 above a centred label, in a centred column with a margin of 30. An
 * empty `label` falls back to the localized loading text.
 */
#include "ui/loading_state.h"

#include "l10n/app_localizations.h"
#include "ui/app_text.h"
#include "ui/list_state_parts.h"
#include "ui/spinner.h"

#include <QLabel>
#include <QVBoxLayout>

namespace korvi::ui {

LoadingState::LoadingState(const QString &label, QWidget *parent)
    : QWidget(parent)
    , m_spinner(new Spinner(44))
    , m_label(new QLabel(label.isEmpty() ? l10n::AppLocalizations::of().loadingLabel() : label))
{
    QVBoxLayout *column = centredColumn(this, 30);
    // Only the spinner is pinned to the centre; the label spans the column and centres its own
    // text.
    column->addWidget(m_spinner, 0, Qt::AlignHCenter);
    column->addSpacing(16);
    m_label->setAlignment(Qt::AlignCenter);
    AppText::po(800, 16).applyTo(m_label);
    column->addWidget(m_label);
}

} // namespace korvi::ui
