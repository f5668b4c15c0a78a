#pragma once

#include <QAbstractButton>

namespace korvi::cashier {

// A choice of the small-quantity sheet: a large main text (a dose, an amount) over a
// small detail (its price, its quantity) on a rounded violet tile.
class QuantityChip : public QAbstractButton
{
    Q_OBJECT

public:
    QuantityChip(const QString &mainText, const QString &detailText, QWidget *parent = nullptr);

    QString mainText() const { return m_main; }
    QString detailText() const { return m_detail; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_main;
    QString m_detail;
};

} // namespace korvi::cashier
