#pragma once

#include "data/local/tables/categories_table.h"
#include "data/local/tables/products_table.h"
#include "ui/app_text.h"

#include <QList>

#include <QAbstractButton>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

namespace korvi::app {
class Router;
}

// Small pieces that the stock screens share.
namespace korvi::stock::internal {

using ui::styledLabel;

// A white rounded box holding `content` that acts as one button: the product and date
// boxes of the forms, the product filter of the journal.
class PickerBox : public QAbstractButton
{
    Q_OBJECT

public:
    explicit PickerBox(QWidget *content, QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QWidget *m_content;
};

// A one-line text field of the stock forms, named `name`.
QLineEdit *formField(const QString &name);

// The emoji a product is drawn with when it has no photo: the one its name suggests,
// else its category's icon; empty when neither is found.
QString productEmoji(const data::Product &product, const QList<data::Category> &categories);

// A row of chips that scrolls sideways when it is wider than its place.
QWidget *chipRow(const QList<QWidget *> &chips);

// Dims `widget` to `opacity` (1 removes the dimming).
void dim(QWidget *widget, qreal opacity);

// Leaves the screen: back to the page below it, or to the stock screen when it is the
// only page.
void leave(app::Router &router);

} // namespace korvi::stock::internal
