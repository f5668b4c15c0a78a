#pragma once

#include <QObject>

class QWidget;

namespace korvi::ui {

// A form opens with the keyboard focus in its first field: each time `page` is shown,
// once it has settled (or once its fields show, within a second), the focus goes to
// firstField(page) unless it is already in a field of the page. It belongs to the page and goes with it.
class FirstFieldFocus : public QObject
{
    Q_OBJECT

public:
    explicit FirstFieldFocus(QWidget *page);

    // The page's first field: of its visible, enabled and editable text fields, the
    // top-most (then left-most) on screen; null when it has none.
    static QWidget *firstField(QWidget *page);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void focusFirstField();

    QWidget *m_page;
    int m_attempts = 0;
};

} // namespace korvi::ui
