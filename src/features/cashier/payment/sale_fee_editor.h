#pragma once

#include "core/sale/sale_fee.h"

#include <QFuture>
#include <QWidget>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace korvi::common {
class CartController;
}

namespace korvi::cashier {

// The sheet in which one fee of a sale is typed: preset labels ("fee-preset-<i>"), the
// label ("fee-label"), the mode, fixed ("fee-mode-fixed") or percentage
// ("fee-mode-percent"), the value ("fee-value"), the base after discounts ("fee-base")
// and the fee it makes on that base ("fee-preview") while the typing gives one.
// "Enregistrer" ("fee-save") checks both fields and emits the fee, or says under each
// field at fault what is wrong (an amount too large with the limit), until it reads;
// Enter in either field does the same. "Annuler" ("fee-cancel") emits cancelled().
class SaleFeeEditor : public QWidget
{
    Q_OBJECT

public:
    // `fee` is the fee edited, none for a new one; a new fee starts as a card
    // percentage when `cardDefault`, else as a fixed transfer fee.
    SaleFeeEditor(std::optional<core::SaleFee> fee, qint64 base, bool cardDefault, QWidget *parent = nullptr);

    // The preset labels, in order; the last empties the label.
    static QStringList presets();

    // The base once an article joined the sale while the sheet shows: the base and the
    // fee shown are those the sale will have.
    void setBase(qint64 base);

    bool isPercent() const { return m_percent; }
    void setPercent(bool percent);
    // The fee that the fields give now, if any.
    std::optional<core::SaleFee> typedFee() const;
    // Runs both checks and emits saved() when they pass.
    void save();

signals:
    void saved(const korvi::core::SaleFee &fee);
    void cancelled();

private:
    std::optional<qint64> typedValue() const;
    // What is wrong with each field, or an empty text when it reads.
    QString labelRefusal() const;
    QString valueRefusal() const;
    void refresh();

    qint64 m_base;
    bool m_percent = false;
    QLineEdit *m_label;
    QLabel *m_labelError;
    QPushButton *m_fixed;
    QPushButton *m_percentMode;
    QLabel *m_valueCaption;
    QLineEdit *m_value;
    QLabel *m_valueError;
    QLabel *m_baseText;
    QLabel *m_preview;
};

// Opens the editor over the window of `screen`; yields the fee, or none when it is
// cancelled or dismissed. With `sale`, the base follows that sale's (an article scanned
// meanwhile).
QFuture<std::optional<core::SaleFee>> editSaleFee(QWidget *screen, std::optional<core::SaleFee> fee, qint64 base,
                                                  bool cardDefault, const common::CartController *sale = nullptr);

} // namespace korvi::cashier
