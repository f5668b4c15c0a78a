#pragma once

#include <QAbstractButton>
#include <QString>

namespace korvi::ui {

// A pill that stands for one choice of a filter or a form: filled with the brand
// gradient and white text while checked, white with a line border otherwise. It is
// checkable; a QButtonGroup keeps one chip of a row checked.
class ChoiceChip : public QAbstractButton
{
    Q_OBJECT

public:
    explicit ChoiceChip(const QString &text, QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace korvi::ui
