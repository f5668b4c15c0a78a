#pragma once

#include "core/sale/cart.h"
#include "ui/modal_surface.h"

#include <QFuture>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace korvi::common {

// The amount of a line discount in whole Ariary: one field starting at the initial
// amount, with "Maximum : …" under it. A whole amount typed above the maximum turns
// into the maximum at once; a text that is no whole amount within the bound shows its
// message and cannot be saved. "Enregistrer" (or Enter) closes with value(), "Annuler"
// or Escape with nothing.
class DiscountDialog : public ui::ModalSurface
{
    Q_OBJECT

public:
    DiscountDialog(qint64 initialAmount, qint64 maximum, QWidget *parent);

    // Opens the dialog over the window of `parent`; yields the amount saved, or none.
    static QFuture<std::optional<qint64>> ask(QWidget *parent, qint64 initialAmount, qint64 maximum);

    // The field read as a whole amount: 0 when blank or refused; at most the maximum.
    qint64 value() const;

    QLineEdit *field() const { return m_field; }
    QLabel *maximumLabel() const { return m_maximumLabel; }
    QPushButton *saveButton() const { return m_save; }
    QPushButton *cancelButton() const { return m_cancel; }

private:
    void clampTyped();
    // Why the text cannot be saved; empty when it can.
    QString refusal() const;
    void showRefusal();

    qint64 m_maximum;
    QLineEdit *m_field;
    QLabel *m_maximumLabel;
    QLabel *m_error;
    QPushButton *m_save;
    QPushButton *m_cancel;
};

// The limits of a line's discount dialog: it starts at the line's discount, and may
// go up to that plus what the cart can still take, never above the line's total.
struct DiscountLimits
{
    qint64 initial = 0;
    qint64 maximum = 0;
};
DiscountLimits discountLimitsFor(const core::Cart &cart, const core::CartLine &line);

// Opens the discount dialog for that line of that cart, with limits computed now;
// yields the amount chosen, or none when the dialog is cancelled or dismissed.
QFuture<std::optional<qint64>> showDiscountDialogForLine(QWidget *screen, const core::Cart &cart,
                                                         const core::CartLine &line);

} // namespace korvi::common
