#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QStackedLayout;

namespace korvi::dashboard {

// A white rounded card with a bold title above its content; in place of the content
// it can show, in red, the French reason why the content could not be read.
class TitledCard : public QWidget
{
    Q_OBJECT

public:
    TitledCard(const QString &title, QWidget *content, QWidget *parent = nullptr);

    void showContent();
    void showFailure(const QString &reason);

    QLabel *titleLabel() const { return m_title; }
    QLabel *failureLabel() const { return m_failure; }
    bool isShowingFailure() const;

private:
    QLabel *m_title;
    QLabel *m_failure;
    QStackedLayout *m_pages;
};

} // namespace korvi::dashboard
