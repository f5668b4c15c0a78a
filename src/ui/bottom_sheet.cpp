#include "ui/bottom_sheet.h"

#include <QVBoxLayout>

namespace korvi::ui {

BottomSheet::BottomSheet(QWidget *content, QWidget *parent)
    : ModalSurface(Placement::bottomSheet, parent)
    , m_content(content)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    column->addWidget(content);
}

void BottomSheet::finish(const QVariant &value)
{
    m_value = value;
    accept();
}

void BottomSheet::openAndDeleteOnClose()
{
    setAttribute(Qt::WA_DeleteOnClose);
    open();
}

} // namespace korvi::ui
