#pragma once

#include <QWidget>

namespace korvi::ui {

// The page background filling the area, with the child centred horizontally and
// at most 880 wide (or the width a page sets), over the full height.
class DesktopPage : public QWidget
{
    Q_OBJECT

public:
    static constexpr int maxContentWidth = 880;

    explicit DesktopPage(QWidget *child, QWidget *parent = nullptr);

    QWidget *child() const { return m_child; }
    // The widest the child may be; maxContentWidth unless set.
    void setMaxContentWidth(int width);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void placeChild();

    QWidget *m_child;
    int m_maxWidth = maxContentWidth;
};

} // namespace korvi::ui
