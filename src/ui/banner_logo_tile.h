#pragma once

#include <QWidget>

namespace korvi::ui {

// A 44 × 44 translucent white tile with rounded corners holding "K+" in white.
class BannerLogoTile : public QWidget
{
    Q_OBJECT

public:
    explicit BannerLogoTile(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace korvi::ui
