#pragma once

#include <QByteArray>
#include <QWidget>

class QLabel;

namespace korvi::ui {

// The placeholder of an empty list, centred with a margin of 30: a grey tile
// with the icon, the title and the message.
class EmptyState : public QWidget
{
    Q_OBJECT

public:
    EmptyState(const QByteArray &iconSvg, const QString &title, const QString &message, QWidget *parent = nullptr);

    QLabel *titleLabel() const { return m_title; }
    QLabel *messageLabel() const { return m_message; }

private:
    QLabel *m_title;
    QLabel *m_message;
};

} // namespace korvi::ui
