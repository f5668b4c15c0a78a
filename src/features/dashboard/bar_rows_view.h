#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>
#include <optional>

namespace korvi::dashboard {

// One row of a short ranked list: an optional emoji in a small tinted square, a name,
// an optional bar of `fraction` (0 … 1) in `color`, and a value at the end.
struct BarRow
{
    std::optional<QString> emoji;
    QString name;
    std::optional<double> fraction;
    QColor color;
    QString value;
    QColor valueColor;

    bool operator==(const BarRow &) const = default;
};

// Paints a few ranked rows (the top products, the payment methods, the stock alerts)
// in one widget; with no row it shows `emptyText` in `emptyColor`.
class BarRowsView : public QWidget
{
    Q_OBJECT

public:
    static constexpr int rowHeight = 32;

    // `nameWidth`: the width of the name column, the bar taking what is left.
    BarRowsView(int nameWidth, QWidget *parent = nullptr);

    void setRows(const QList<BarRow> &rows, const QString &emptyText, QColor emptyColor);
    const QList<BarRow> &rows() const { return m_rows; }
    QString emptyText() const { return m_rows.isEmpty() ? m_emptyText : QString(); }
    QColor emptyColor() const { return m_emptyColor; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_nameWidth;
    QList<BarRow> m_rows;
    QString m_emptyText;
    QColor m_emptyColor;
};

} // namespace korvi::dashboard
