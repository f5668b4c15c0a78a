#pragma once

#include <QPointer>
#include <QWidget>

namespace korvi::products {

// A page laid over the whole window of a screen, as a page pushed over it: it covers
// the window, follows its size and takes the keyboard focus. Its owner deletes it
// (deleteLater) when the page is done; the window going first takes it along.
class WindowPage : public QWidget
{
    Q_OBJECT

public:
    // Shows `content` over the window of `context`.
    WindowPage(QWidget *content, QWidget *context);

    QWidget *content() const { return m_content; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QWidget *m_content;
};

} // namespace korvi::products
