#pragma once

#include <QAbstractButton>
#include <functional>

namespace korvi::ui {

// The initials of the signed-in user in bold violet on a white disc inside a
// translucent white ring. From a size of 60 the ring is 3 wide and the initials
// 19, below it 2 and 13. A click runs `onTap` when one is given.
class BannerAvatar : public QAbstractButton
{
    Q_OBJECT

public:
    BannerAvatar(const QString &initials, int size, std::function<void()> onTap = {}, QWidget *parent = nullptr);

    QString initials() const { return text(); }
    int ringWidth() const { return m_size >= 60 ? 3 : 2; }
    qreal initialsSize() const { return m_size >= 60 ? 19 : 13; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_size;
    std::function<void()> m_onTap;
};

} // namespace korvi::ui
