#pragma once

#include <QAbstractButton>

namespace korvi::stock {

// One tab of the stock overview: its label and a count in a small badge; filled with
// the brand gradient and white text while checked, white with a border otherwise.
class StockTabButton : public QAbstractButton
{
    Q_OBJECT

public:
    explicit StockTabButton(const QString &text, QWidget *parent = nullptr);

    void setCount(qint64 count);
    qint64 count() const { return m_count; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    qint64 m_count = 0;
};

} // namespace korvi::stock
