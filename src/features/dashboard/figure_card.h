#pragma once

#include <QColor>
#include <QString>
#include <QWidget>
#include <optional>

class QLabel;

namespace korvi::ui {
class AppIcon;
class ElidedLabel;
} // namespace korvi::ui

namespace korvi::dashboard {

// A key figure: its label, its value in bold and one line under it, which is a change
// in whole percent with an arrow (green up for 0 or more, red down below 0), "—" when
// there is no change to show, a note in a colour of its own, or the French reason why
// the figure could not be read.
class FigureCard : public QWidget
{
    Q_OBJECT

public:
    explicit FigureCard(const QString &label, QWidget *parent = nullptr);

    void setValue(const QString &value);
    // The change against `comparison` ("vs hier"); "—" when none.
    void setDelta(std::optional<qint64> delta, const QString &comparison);
    void setNote(const QString &note, QColor color);
    // The value reads "—" and the line the reason, in red.
    void setFailure(const QString &reason);

    QLabel *labelLabel() const;
    QString valueText() const;
    QString lineText() const;
    QColor lineColor() const { return m_lineColor; }
    // +1 for an arrow up, -1 down, 0 for none.
    int arrow() const { return m_arrow; }

private:
    void showLine(const QString &text, QColor color, int arrow);

    ui::ElidedLabel *m_label;
    ui::ElidedLabel *m_value;
    ui::AppIcon *m_arrowIcon;
    ui::ElidedLabel *m_line;
    QColor m_lineColor;
    int m_arrow = 0;
};

} // namespace korvi::dashboard
