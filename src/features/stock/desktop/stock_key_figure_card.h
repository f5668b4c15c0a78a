#pragma once

#include <QWidget>

class QLabel;

namespace korvi::ui {
class ElidedLabel;
}

namespace korvi::stock {

// A key figure of the administrator's stock screen: its label on one line, the figure
// in large bold type coloured by its tone, and a second line ("—" when empty).
class StockKeyFigureCard : public QWidget
{
    Q_OBJECT

public:
    enum class Tone { neutral, good, warn };

    explicit StockKeyFigureCard(const QString &label, QWidget *parent = nullptr);

    void setFigure(const QString &figure, const QString &note, Tone tone);

    Tone tone() const { return m_tone; }
    QLabel *figureLabel() const { return m_figure; }
    ui::ElidedLabel *noteLabel() const { return m_note; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *m_figure;
    ui::ElidedLabel *m_note;
    Tone m_tone = Tone::neutral;
};

} // namespace korvi::stock
