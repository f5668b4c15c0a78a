/*
 * Builds the tier dialog as a modal card with three line edits, each followed by an error label,
 * and reports its outcome as a future through ask. Enter in any field, or the save button, calls
 * submit, which reads the three fields through readTierInput. A refusal shows each field's error;
 * a valid tier is kept in m_tier and the dialog is accepted. While a field's error is visible,
 * typing in that field checks only that field again. ask connects finished to a promise, so the
 * caller gets the tier on accept and an empty optional on any other close.
 */
#include "features/loyalty/tier_dialog.h"

#include "core/format/percent_format.h"
#include "features/loyalty/tier_input.h"
#include "l10n/app_localizations.h"
#include "ui/app_colors.h"
#include "ui/app_text.h"
#include "ui/app_theme.h"
#include "ui/dialog_parts.h"
#include "ui/field_input.h"
#include "ui/plain_widgets.h"

#include <QLabel>
#include <QLineEdit>
#include <QPromise>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <memory>

namespace korvi::loyalty {

using namespace Qt::StringLiterals;

namespace {

// A field under its caption, with the line of its refusal under it.
QLineEdit *addTierField(QVBoxLayout *column, const QString &caption, const QString &name, QLabel *error)
{
    auto *field = new QLineEdit;
    field->setObjectName(name);
    field->setMinimumHeight(42);
    // %1, %2 and %3 take the white background, the line colour and the violet focus border, in
    // that order.
    field->setStyleSheet(u"QLineEdit { background: %1; border: 1px solid %2; border-radius: 12px; padding: 0 12px; }"
                         " QLineEdit:focus { border: 1.5px solid %3; }"_s.arg(ui::colors::white.name(),
                                                                            ui::colors::line.name(),
                                                                            ui::colors::brandViolet.name()));
    ui::AppText::po(600, 15).applyTo(field);
    column->addWidget(ui::styledLabel(caption, ui::AppText::po(600, 12, ui::colors::mutedGrey)));
    column->addWidget(field);
    // The error label goes under the field, so caption, field and refusal stack in that order.
    column->addWidget(error);
    return field;
}

} // namespace

TierDialog::TierDialog(const std::optional<core::LoyaltyTier> &tier, QWidget *parent)
    : ui::ModalSurface(Placement::centredCard, parent)
    , m_nameError(ui::fieldErrorLabel(u"tier-name-error"_s))
    , m_thresholdError(ui::fieldErrorLabel(u"tier-threshold-error"_s))
    , m_percentError(ui::fieldErrorLabel(u"tier-percent-error"_s))
    , m_save(ui::themedButton(u"Enregistrer"_s, ui::buttonKind::primary))
    , m_cancel(ui::themedButton(l10n::AppLocalizations::of().commonCancel(), ui::buttonKind::secondary))
{
    setObjectName(u"tier-dialog"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 22);
    column->setSpacing(8);
    column->addWidget(ui::dialogTitle(u"Fidélité"_s));
    column->addSpacing(4);
    m_name = addTierField(column, u"Nom du niveau"_s, u"tier-name"_s, m_nameError);
    m_threshold = addTierField(column, u"À partir de (Ar dépensés)"_s, u"tier-threshold"_s, m_thresholdError);
    // Only the name gets word capitals; the number fields keep what is typed.
    ui::capitalizeWords(m_name);
    // Input hints only guide an on-screen keyboard; any text can still be typed, and the refusal
    // functions decide what reads.
    m_threshold->setInputMethodHints(Qt::ImhDigitsOnly);
    m_percent = addTierField(column, u"Remise (%)"_s, u"tier-percent"_s, m_percentError);
    m_percent->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    if (tier) {
        m_name->setText(tier->name);
        m_threshold->setText(QString::number(tier->threshold));
        // The rate is shown in the same percentage form that the percent check reads back, so
        // saving an unchanged tier reads the same basis points.
        m_percent->setText(core::formatPercentBp(tier->percentBp));
    }
    column->addSpacing(8);
    m_save->setObjectName(u"tier-save"_s);
    // As the default button, save also answers Return when focus is on another control of the
    // dialog.
    m_save->setDefault(true);
    column->addLayout(ui::buttonRow(m_cancel, m_save));

    connect(m_save, &QPushButton::clicked, this, &TierDialog::submit);
    // Cancel rejects, so finished carries a code other than Accepted and ask yields no tier.
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    const std::pair<QLineEdit *, QLabel *> checked[] = {
        {m_name, m_nameError}, {m_threshold, m_thresholdError}, {m_percent, m_percentError}};
    for (const auto &[field, error] : checked) {
        // Return in any field submits at once; submit then shows the refusals of the fields still
        // wrong.
        connect(field, &QLineEdit::returnPressed, this, &TierDialog::submit);
        // A refusal shown follows the typing: it says what is still wrong, and goes
        // once the field reads.
        connect(field, &QLineEdit::textEdited, error, [this, error = error] {
            if (error->isVisible())
                showRefusals(error);
        });
    }
}

void TierDialog::showEvent(QShowEvent *event)
{
    ui::ModalSurface::showEvent(event);
    // Focus is moved on the next pass of the event loop, after the show has completed, so it lands
    // on the name field.
    QTimer::singleShot(0, m_name, [name = m_name] { name->setFocus(Qt::OtherFocusReason); });
}

void TierDialog::showRefusals(QLabel *only)
{
    const std::pair<QLabel *, QString> refusals[] = {{m_nameError, tierNameRefusal(m_name->text())},
                                                     {m_thresholdError, tierThresholdRefusal(m_threshold->text())},
                                                     {m_percentError, tierPercentRefusal(m_percent->text())}};
    for (const auto &[error, refusal] : refusals) {
        // Each refusal is passed even when it is empty. With only set, the other two lines are
        // left as they are.
        if (!only || error == only)
            ui::showFieldError(error, refusal);
    }
}

void TierDialog::submit()
{
    // readTierInput stops at the first refusal, so showRefusals runs every check again to show all
    // the faults at once.
    const TierReading reading = readTierInput(m_name->text(), m_threshold->text(), m_percent->text());
    if (!reading.tier) {
        showRefusals();
        return;
    }
    // The tier is stored before accept because finished is emitted during accept, and ask's
    // handler reads tier() then.
    m_tier = reading.tier;
    accept();
}

QFuture<std::optional<core::LoyaltyTier>> TierDialog::ask(QWidget *parent, const std::optional<core::LoyaltyTier> &tier)
{
    auto *dialog = new TierDialog(tier, parent);
    auto promise = std::make_shared<QPromise<std::optional<core::LoyaltyTier>>>();
    // The promise is started now, so the future reports running until the dialog closes.
    promise->start();
    // The promise lives in the lambda, which keeps it alive after ask returns; the dialog as
    // context ties the connection to the dialog.
    connect(dialog, &QDialog::finished, dialog, [promise, dialog](int code) {
        // Any close other than Accepted adds an empty optional, so the future always holds one
        // result.
        promise->addResult(code == QDialog::Accepted ? dialog->tier() : std::nullopt);
        promise->finish();
    });
    // The dialog is deleted once closed, after finished has handed its tier to the promise.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // open shows the dialog window-modal and returns at once, which is why the result comes back
    // through a future.
    dialog->open();
    return promise->future();
}

} // namespace korvi::loyalty
