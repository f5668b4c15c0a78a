/*
 * Builds the form that records one cash movement, in or out, for a given session, and presents it
 * in a bottom sheet. The form keeps only the session id, the chosen type and its fields. save
 * checks the amount, takes the signed-in user and writes the movement through runAction. It emits
 * saved on success, and showCashMovementSheet answers by finishing the sheet with true.
 */
#include "features/cashier/cash_session/cash_movement_sheet.h"

#include "runtime/container/app_container.h"
#include "core/live/when_finished.h"
#include "features/cashier/cash_session/cash_sheet_parts.h"
#include "features/cashier/cashier_widgets.h"
#include "l10n/app_localizations.h"
#include "ui/bottom_sheet.h"
#include "ui/first_field_focus.h"
#include "ui/screen_action.h"
#include "ui/snack_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace korvi::cashier {

using namespace Qt::StringLiterals;

CashMovementSheet::CashMovementSheet(app::AppContainer &container, const data::CashSession &session, QWidget *parent)
    : QWidget(parent)
    , m_container(container)
    , m_sessionId(session.id)
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    setObjectName(u"cash-movement-sheet"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    column->addWidget(internal::sheetGrabber());
    column->addWidget(internal::sheetTitle(texts.cashSheetMovement()));

    m_out = new internal::SegButton(texts.cashSheetOut(), u"cash-movement-out"_s);
    m_in = new internal::SegButton(texts.cashSheetIn(), u"cash-movement-in"_s);
    auto *choice = new QHBoxLayout;
    choice->setSpacing(10);
    choice->addWidget(m_out, 1);
    choice->addWidget(m_in, 1);
    column->addLayout(choice);
    // Both buttons go through setType, which marks the button that matches m_type and clears the
    // other.
    connect(m_out, &QPushButton::clicked, this, [this] { setType(data::cash_movement_type::out); });
    connect(m_in, &QPushButton::clicked, this, [this] { setType(data::cash_movement_type::in); });

    const internal::LabelledField amount = internal::amountField(texts.cashSheetAmount(), u"cash-movement-amount"_s);
    const internal::LabelledField reason
        = internal::textField(texts.cashSheetReason(), false, u"cash-movement-reason"_s);
    m_amount = amount.edit;
    m_reason = reason.edit;
    column->addWidget(amount.widget);
    column->addWidget(reason.widget);

    m_save = internal::greenButton(texts.cashSheetSave(), u"cash-movement-save"_s);
    column->addWidget(m_save);
    connect(m_save, &QPushButton::clicked, this, &CashMovementSheet::save);
    // Enter in either field saves, just as the button does.
    connect(m_amount, &QLineEdit::returnPressed, this, &CashMovementSheet::save);
    connect(m_reason, &QLineEdit::returnPressed, this, &CashMovementSheet::save);

    // Starting on "out" means m_type is set before save can run.
    setType(data::cash_movement_type::out);
    m_amount->setFocus();
}

void CashMovementSheet::setType(const QString &type)
{
    m_type = type;
    m_out->setSelected(type == data::cash_movement_type::out);
    m_in->setSelected(type == data::cash_movement_type::in);
}

void CashMovementSheet::save()
{
    if (m_busy)
        return;
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    const std::optional<qint64> amount = internal::parseWholeAriary(m_amount->text());
    if (!amount) {
        // The field already says why under it.
        m_amount->setFocus();
        return;
    }
    // A text such as "0" reads without error, so it is refused here with a snack bar instead of
    // under the field.
    if (*amount <= 0) {
        ui::SnackBar::showMessage(this, texts.cashSheetAmountRequired());
        return;
    }
    // The user is copied out so the write can record who made the movement. With nobody signed in,
    // nothing is saved.
    const std::optional<data::User> user = m_container.authControllerProvider().state().user;
    if (!user)
        return;
    // A blank or whitespace-only reason is stored as no reason, not as an empty string.
    const QString reasonText = m_reason->text().trimmed();
    const std::optional<QString> reason = reasonText.isEmpty() ? std::nullopt : std::optional<QString>(reasonText);
    ui::runAction(
        this,
        [&] {
            return m_container.cashSessionRepositoryProvider()->addMovement(*amount, reason, m_sessionId, m_type,
                                                                            user->id);
        },
        [this](const data::CashMovement &) { emit saved(); }, {.busy = [this](bool busy) { setBusy(busy); }});
}

void CashMovementSheet::setBusy(bool busy)
{
    m_busy = busy;
    // Disabling the button stops clicks. Enter in the fields still reaches save, where m_busy
    // returns early.
    m_save->setEnabled(!busy);
}

// The returned future drops the sheet's bool, so callers learn only that the sheet has closed, not
// whether a movement was stored.
QFuture<void> showCashMovementSheet(QWidget *from, app::AppContainer &container, const data::CashSession &session)
{
    auto *content = new CashMovementSheet(container, session);
    auto *sheet = new ui::BottomSheet(content, from);
    // The cursor in its first field: what the cashier types at once counts.
    new ui::FirstFieldFocus(sheet);
    // Only a successful save closes the sheet with true.
    QObject::connect(content, &CashMovementSheet::saved, sheet, [sheet] { sheet->finish(true); });
    return sheet->present<bool>().then([](std::optional<bool>) {});
}

} // namespace korvi::cashier
