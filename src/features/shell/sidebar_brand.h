#pragma once

#include <QWidget>

namespace korvi::shell {

// The top of the sidebar: a 32 × 32 rounded tile in the brand gradient holding "K+"
// in white bold, then "Korvi+" in bold.
class SidebarBrand : public QWidget
{
    Q_OBJECT

public:
    explicit SidebarBrand(QWidget *parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace korvi::shell
