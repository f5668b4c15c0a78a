#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QString>

namespace korvi::ui {
class ElidedLabel;
class Spinner;
} // namespace korvi::ui

class QLabel;
class QWidget;

namespace korvi::settings {

// One line of a settings group: an emoji in a small tinted square, a title over a
// subtitle (each one line, cut with an ellipsis), an optional value at the right end and
// a chevron when the row can be tapped. A row can be tapped when it has an action and is
// neither busy nor disabled; while busy a small spinner stands in place of the chevron.
class SettingsRow : public QAbstractButton
{
    Q_OBJECT

public:
    SettingsRow(const QString &emoji, const QString &title, QWidget *parent = nullptr);

    void setTitle(const QString &title);
    void setSubtitle(const QString &subtitle);
    void setValue(const QString &value, const QColor &color = QColor());
    // Whether a tap does something: without an action the row is plain text.
    void setTappable(bool tappable);
    // A busy row shows its spinner and ignores taps.
    void setBusy(bool busy);

    QString title() const;
    QString subtitle() const;
    QString value() const;
    bool isTappable() const { return m_tappable; }
    bool isBusy() const { return m_busy; }
    // Whether a tap runs the row's action now.
    bool acceptsTaps() const { return m_tappable && !m_busy; }
    QLabel *valueLabel() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void refresh();

    ui::ElidedLabel *m_title;
    ui::ElidedLabel *m_subtitle;
    QLabel *m_value;
    QWidget *m_chevron;
    ui::Spinner *m_spinner;
    bool m_tappable = false;
    bool m_busy = false;
    bool m_hovered = false;
};

} // namespace korvi::settings
