#pragma once

#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;

namespace korvi::ui {

// The placeholder of a list that failed to load: a red "!" disc, the title, the
// message and a retry button that runs `onRetry`. Screens pass the shared texts
// errorStateTitle(), errorStateMessage() and errorStateRetry().
class ErrorState : public QWidget
{
    Q_OBJECT

public:
    ErrorState(const QString &title, const QString &message, const QString &retryLabel,
               std::function<void()> onRetry, QWidget *parent = nullptr);
    // With the shared texts.
    explicit ErrorState(std::function<void()> onRetry, QWidget *parent = nullptr);

    QLabel *titleLabel() const { return m_title; }
    QLabel *messageLabel() const { return m_message; }
    QPushButton *retryButton() const { return m_retry; }

private:
    QLabel *m_title;
    QLabel *m_message;
    QPushButton *m_retry;
    std::function<void()> m_onRetry;
};

} // namespace korvi::ui
