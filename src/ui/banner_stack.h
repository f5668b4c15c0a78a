#pragma once

#include <QWidget>

namespace korvi::ui {

// A banner pinned to the top, left and right, behind the child; the child fills
// the whole area and decides the height.
class BannerStack : public QWidget
{
    Q_OBJECT

public:
    BannerStack(QWidget *banner, QWidget *child, QWidget *parent = nullptr);

    QWidget *banner() const { return m_banner; }
    QWidget *child() const { return m_child; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *m_banner;
    QWidget *m_child;
};

} // namespace korvi::ui
