#pragma once

#include <QAbstractButton>

namespace korvi::shell {

// The cash-session badge of the sidebar: a green dot and "Session ouverte" on a light
// green ground while a session is open, a grey dot and "Session fermée" otherwise.
// It reacts to a tap only when told to (somebody is signed in).
class SessionBadge : public QAbstractButton
{
    Q_OBJECT

public:
    explicit SessionBadge(QWidget *parent = nullptr);

    bool isOpen() const { return m_open; }
    void setOpen(bool open);
    bool isReactive() const { return m_reactive; }
    void setReactive(bool reactive);

    QSize sizeHint() const override;

signals:
    // A tap while reactive.
    void tapped();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_open = false;
    bool m_reactive = false;
};

} // namespace korvi::shell
