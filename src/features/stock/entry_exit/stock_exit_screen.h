#pragma once

#include "core/stock/stock_exit_reason.h"
#include "features/stock/entry_exit/stock_move_screen.h"

#include <QList>

class QButtonGroup;
class QLineEdit;

namespace korvi::ui {
class ChoiceChip;
}

namespace korvi::stock {

// "/stock/exit": goods that leave without a sale, for one of the seven reasons, with an
// optional note and supplier. Taking out more than the known stock asks first.
class StockExitScreen : public StockMoveScreen
{
    Q_OBJECT

public:
    StockExitScreen(app::AppContainer &container, app::Router &router, std::optional<QString> productId,
                    QWidget *parent = nullptr);

    core::StockExitReason reason() const { return m_reason; }
    QLineEdit *noteField() const { return m_note; }
    // The chip of each reason, in the order of StockExitReason::all().
    const QList<ui::ChoiceChip *> &reasonChips() const { return m_chips; }

    void save() override;

private:
    // The extra fields of the form, made before the form that holds them.
    struct ExtraFields
    {
        QList<QWidget *> widgets;
        QList<ui::ChoiceChip *> chips;
        QLineEdit *note = nullptr;
    };
    static ExtraFields makeExtraFields();
    StockExitScreen(app::AppContainer &container, app::Router &router, std::optional<QString> productId,
                    ExtraFields fields, QWidget *parent);

    void record(qint64 quantity);

    core::StockExitReason m_reason = core::StockExitReason::casse;
    QLineEdit *m_note;
    QList<ui::ChoiceChip *> m_chips;
};

} // namespace korvi::stock
