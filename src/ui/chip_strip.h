#pragma once

#include <QScrollArea>

namespace korvi::ui {

// A row of chips that scrolls sideways once the chips are wider than the strip. Its
// slim scroll bar runs in a lane of its own under the chips, so it never covers one;
// the chips keep to the top whether the bar shows or not. As tall as the chips plus
// that lane.
class ChipStrip : public QScrollArea
{
    Q_OBJECT

public:
    // `chips` holds the row of chips; the strip takes it.
    explicit ChipStrip(QWidget *chips, QWidget *parent = nullptr);

    // The height kept under the chips for the scroll bar.
    static constexpr int barLane = 8;

    QWidget *chips() const { return m_chips; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_chips;
};

} // namespace korvi::ui
