#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

namespace korvi::ui {

// A page that takes the keyboard itself as it shows, so that its keys (its shortcuts,
// Escape) answer at once, shows nothing where the keyboard is. Once the page has
// settled, this hands the keyboard on to its landing control (landingControl: its
// first field, else its main button, else its first control), which shows it has it;
// a page whose controls come with its data is looked at again for a moment. Only
// while the page itself still holds the keyboard: a control that took it meanwhile
// keeps it. It belongs to the page and goes with it.
class PageLanding : public QObject
{
    Q_OBJECT

public:
    explicit PageLanding(QWidget *page);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void land();

    QWidget *m_page;
    int m_attempts = 0;
};

} // namespace korvi::ui
