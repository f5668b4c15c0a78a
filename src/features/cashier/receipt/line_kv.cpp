/*
 * Builds one ticket row with a styled label at the left and a styled value that is right-aligned
 * and takes the remaining width, and the two accessors read back their current text.
 */
#include "features/cashier/receipt/line_kv.h"

#include "ui/app_text.h"
#include "ui/elided_label.h"

#include <QHBoxLayout>
#include <QLabel>

namespace korvi::cashier::internal {

LineKv::LineKv(const QString &label, const QString &value, const QString &name, const ui::TextStyle &labelStyle,
               const ui::TextStyle &valueStyle, QWidget *parent)
    : QWidget(parent)
    , m_label(new QLabel(label))
    , m_value(new ui::ElidedLabel(value))
{
    setObjectName(name);
    labelStyle.applyTo(m_label);
    valueStyle.applyTo(m_value);
    m_value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 3, 0, 3);
    row->setSpacing(12);
    row->addWidget(m_label);
    // Only the value has stretch 1, so the label keeps its natural width and the value takes up
    // any extra space.
    row->addWidget(m_value, 1);
}

QString LineKv::label() const
{
    return m_label->text();
}

QString LineKv::value() const
{
    return m_value->text();
}

} // namespace korvi::cashier::internal
