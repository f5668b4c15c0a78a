#pragma once

#include <QFuture>
#include <QPointer>
#include <QWidget>

class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace korvi::core {
class ParkedCart;
}

namespace korvi::common {
class CartController;
class ParkedSalesController;
} // namespace korvi::common

namespace korvi::cashier {

// The content of the parked sales sheet: the title, then one card per parked sale (its
// number, its note, its count of products and total, a delete icon and "Reprendre"),
// or "Aucune vente en attente". It is rebuilt whenever the parked list changes.
//
// It opens with the keyboard on the first "Reprendre", so that Enter takes back the
// sale parked first; the list's scroll area is no stop of the Tab key.
//
// The delete icon drops the sale at once. "Reprendre" makes the parked cart the
// current cart; when the current cart holds lines the cashier is asked first, since
// they would be lost.
class ParkedSalesSheet : public QWidget
{
    Q_OBJECT

public:
    ParkedSalesSheet(common::ParkedSalesController &parked, common::CartController &cart, QWidget *parent = nullptr);

signals:
    // A parked cart became the current cart: the sheet has done its work.
    void resumed();
    // A controller went away (the shop changed): the sheet has nothing left to show.
    void orphaned();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void rebuild();
    void focusFirstResume();
    QWidget *card(const core::ParkedCart &parked);
    void askToResume(qint64 number);
    void resumeNow(qint64 number);

    QPointer<common::ParkedSalesController> m_parked;
    QPointer<common::CartController> m_cart;
    QLabel *m_empty;
    QScrollArea *m_scroll;
    QVBoxLayout *m_cards;
};

// Opens the parked sales sheet over the window of `screen`; the future finishes when
// it closes (after "Reprendre", or dismissed).
QFuture<void> showParkedSalesSheet(QWidget *screen, common::ParkedSalesController &parked,
                                   common::CartController &cart);

} // namespace korvi::cashier
