#pragma once

#include <QAbstractButton>
#include <QByteArray>
#include <QString>

namespace korvi::cloud {

// One entry of the account menu: a full-width card with an icon and a label on one
// line and, when not empty, a subtitle below, cut with an ellipsis when too long. A
// destructive entry draws its icon and label in red; a disabled one in grey.
class AccountTile : public QAbstractButton
{
    Q_OBJECT

public:
    AccountTile(const QByteArray &icon, const QString &label, const QString &subtitle = {}, bool destructive = false,
                QWidget *parent = nullptr);

    QString label() const { return text(); }
    const QString &subtitle() const { return m_subtitle; }
    bool isDestructive() const { return m_destructive; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QByteArray m_icon;
    QString m_subtitle;
    bool m_destructive;
    bool m_hovered = false;
};

} // namespace korvi::cloud
