#pragma once

#include <QWidget>
#include <functional>

class QLabel;
class QLineEdit;

namespace korvi::ui {

// A text field of the sign-in screens: white, dense, outlined in the line colour
// and rounded at 14; the outline turns violet and 1.5 wide while the field has the
// focus, red while it shows an error. The text is semibold 15 ink with the given
// letter spacing (0 for names and e-mails, 6 for PIN codes). validate() runs the
// validator and shows its message under the field, in red on up to three lines.
class AuthField : public QWidget
{
    Q_OBJECT

public:
    // Returns the error message for a text, or an empty text when it is valid.
    using Validator = std::function<QString(const QString &)>;

    explicit AuthField(qreal letterSpacing = 0, QWidget *parent = nullptr);

    // The editor itself: its text, echo mode, input mask, QValidator and signals.
    QLineEdit *lineEdit() const { return m_edit; }
    QString text() const;

    void setValidator(Validator validator);
    void setObscured(bool obscured);
    // A widget at the end of the field, such as a show/hide button.
    void setSuffix(QWidget *suffix);

    // Runs the validator; shows and returns whether the text is valid.
    bool validate();
    void clearError();
    QString errorText() const;

    // The outline as drawn now: its colour and width.
    QColor outlineColor() const;
    qreal outlineWidth() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QWidget *m_box;
    QLineEdit *m_edit;
    QWidget *m_suffix = nullptr;
    QLabel *m_error;
    Validator m_validator;
};

} // namespace korvi::ui
