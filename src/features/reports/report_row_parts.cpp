/*
 * Small builders shared by the report sections: an eliding styled label, a margin-free horizontal
 * row, and a label/value row made from both. The widgets are returned without a parent; they get
 * one once the caller places them in a layout.
 */
#include "features/reports/report_row_parts.h"

#include "ui/elided_label.h"

#include <QHBoxLayout>
#include <QLabel>

namespace korvi::reports::internal {

QLabel *elided(const QString &text, const ui::TextStyle &style, const QString &name)
{
    auto *label = new ui::ElidedLabel(text);
    style.applyTo(label);
    label->setObjectName(name);
    return label;
}

QHBoxLayout *rowOf(QWidget *row, const QString &name, int spacing)
{
    row->setObjectName(name);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

QWidget *labelValueRow(const QString &label, const QString &value, const QString &name, const QColor &valueColor)
{
    auto *row = new QWidget;
    QHBoxLayout *layout = rowOf(row, name);
    // The stretch of 1 gives the label all spare width, so the label is cut first while the value
    // keeps its full text.
    layout->addWidget(elided(label, ui::AppText::po(500, 13, ui::colors::bodyGrey), name + QStringLiteral("-label")), 1);
    layout->addWidget(ui::styledLabel(value, ui::AppText::po(700, 13, valueColor), name + QStringLiteral("-value")));
    return row;
}

} // namespace korvi::reports::internal
