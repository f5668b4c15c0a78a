#pragma once

#include "core/loyalty/loyalty_tier.h"
#include "ui/modal_surface.h"

#include <QFuture>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace korvi::loyalty {

// "Fidélité": the name, threshold and rate of one tier, filled from `tier` when one
// is edited. "Enregistrer" closes it with the tier only when the fields make a valid
// one; otherwise it stays open and says, under each field at fault, what is wrong with
// it; the line goes once that field reads.
class TierDialog : public ui::ModalSurface
{
    Q_OBJECT

public:
    TierDialog(const std::optional<core::LoyaltyTier> &tier, QWidget *parent);

    // Opens the dialog over the window of `parent`; yields the tier, or none when it
    // is cancelled. The dialog deletes itself when it closes.
    static QFuture<std::optional<core::LoyaltyTier>> ask(QWidget *parent,
                                                          const std::optional<core::LoyaltyTier> &tier);

    void submit();

    const std::optional<core::LoyaltyTier> &tier() const { return m_tier; }
    QLineEdit *nameField() const { return m_name; }
    QLineEdit *thresholdField() const { return m_threshold; }
    QLineEdit *percentField() const { return m_percent; }
    // The refusal under each field.
    QLabel *nameError() const { return m_nameError; }
    QLabel *thresholdError() const { return m_thresholdError; }
    QLabel *percentError() const { return m_percentError; }
    QPushButton *saveButton() const { return m_save; }
    QPushButton *cancelButton() const { return m_cancel; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    // Says under each field (only under `only` when given) what is wrong with it.
    void showRefusals(QLabel *only = nullptr);

    std::optional<core::LoyaltyTier> m_tier;
    QLineEdit *m_name;
    QLineEdit *m_threshold;
    QLineEdit *m_percent;
    QLabel *m_nameError;
    QLabel *m_thresholdError;
    QLabel *m_percentError;
    QPushButton *m_save;
    QPushButton *m_cancel;
};

} // namespace korvi::loyalty
