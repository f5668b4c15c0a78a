#pragma once

#include <QAbstractButton>

namespace korvi::shops {

// One shop in the switcher's list: its name, ending with a check mark and outlined in
// the accent colour for the active shop (which does not react), with a chevron for the
// others.
class SwitcherRow : public QAbstractButton
{
    Q_OBJECT

public:
    SwitcherRow(const QString &name, bool active, QWidget *parent = nullptr);

    bool isActiveShop() const { return m_active; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_active;
};

} // namespace korvi::shops
