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
// one; otherwise it stays open and says, under the fields, what is wrong.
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
    QLabel *errorLabel() const { return m_error; }
    QPushButton *saveButton() const { return m_save; }
    QPushButton *cancelButton() const { return m_cancel; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    std::optional<core::LoyaltyTier> m_tier;
    QLineEdit *m_name;
    QLineEdit *m_threshold;
    QLineEdit *m_percent;
    QLabel *m_error;
    QPushButton *m_save;
    QPushButton *m_cancel;
};

} // namespace korvi::loyalty
