/*
 * Keeps a stacked layout with two pages: the empty text at index 0 and a column of rows at index
 * 1. The row column always ends with a stretch item, so row counts, indices and insertions all
 * work around that last item. addRow switches to the rows page, and clear deletes every row and
 * goes back to the empty text.
 */
#include "features/reports/report_section_rows.h"

#include "ui/app_text.h"

#include <QLabel>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace korvi::reports {

ReportSectionRows::ReportSectionRows(const QString &emptyText, const QString &name, QWidget *parent)
    : QWidget(parent)
    , m_pages(new QStackedLayout(this))
    , m_empty(ui::styledLabel(emptyText, ui::AppText::po(500, 13, ui::colors::mutedGrey), name + QStringLiteral("-empty")))
    , m_rowsHolder(new QWidget)
    , m_rows(new QVBoxLayout(m_rowsHolder))
{
    setObjectName(name);
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setMinimumHeight(48);
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(10);
    m_rows->addStretch(1);
    m_pages->addWidget(m_empty);
    m_pages->addWidget(m_rowsHolder);
}

void ReportSectionRows::clear()
{
    // Stops at one item so the trailing stretch survives; taking index 0 each time removes the
    // rows front to back.
    while (m_rows->count() > 1) {
        QLayoutItem *item = m_rows->takeAt(0);
        delete item->widget();
        delete item;
    }
    m_pages->setCurrentIndex(0);
}

void ReportSectionRows::addRow(QWidget *row)
{
    // Inserting before the stretch keeps the rows packed at the top in the order they were added.
    m_rows->insertWidget(m_rows->count() - 1, row);
    m_pages->setCurrentIndex(1);
}

int ReportSectionRows::rowCount() const
{
    return m_rows->count() - 1;
}

QWidget *ReportSectionRows::row(int index) const
{
    return m_rows->itemAt(index)->widget();
}

bool ReportSectionRows::showsEmpty() const
{
    return m_pages->currentIndex() == 0;
}

} // namespace korvi::reports
