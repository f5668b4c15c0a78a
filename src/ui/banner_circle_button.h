#pragma once

#include <QAbstractButton>
#include <QByteArray>
#include <functional>

namespace korvi::ui {

// A 42 × 42 translucent white disc with a white icon of `iconSize`; with `badge`,
// a yellow dot ringed in violet on its top-right edge. A click runs `onTap`.
class BannerCircleButton : public QAbstractButton
{
    Q_OBJECT

public:
    static constexpr int side = 42;

    BannerCircleButton(const QByteArray &svg, int iconSize, bool badge = false,
                       std::function<void()> onTap = {}, QWidget *parent = nullptr);

    void setBadge(bool badge);
    bool hasBadge() const { return m_badge; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QByteArray m_svg;
    int m_iconSize;
    bool m_badge;
    std::function<void()> m_onTap;
};

} // namespace korvi::ui
