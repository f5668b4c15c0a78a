#pragma once

#include <QColor>
#include <QWidget>

class QLabel;

namespace korvi::expenses {

// One key figure of the month view: its title, the figure and a line under it, each
// figure and line in the colour that says how to read it.
class ExpenseFigureCard : public QWidget
{
    Q_OBJECT

public:
    explicit ExpenseFigureCard(const QString &title, QWidget *parent = nullptr);

    void setFigure(const QString &figure, const QColor &figureColor, const QString &note, const QColor &noteColor);

    QLabel *figureLabel() const { return m_figure; }
    QLabel *noteLabel() const { return m_note; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *m_figure;
    QLabel *m_note;
};

} // namespace korvi::expenses
