/*
 * Paints the titles of the administrator's sales table in the cells given by historyColumns, the
 * same split the row delegate uses, so each title sits over its column. A rule along the bottom
 * edge closes the header.
 */
#include "features/history/history_table_header.h"

#include "features/history/history_painting.h"
#include "features/history/history_table_delegate.h"
#include "l10n/app_localizations.h"
#include "ui/app_colors.h"

#include <QPainter>

namespace korvi::history {

HistoryTableHeader::HistoryTableHeader(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("history-table-header"));
    // The fixed vertical policy keeps the header at its 40-pixel hint while it stretches across
    // the width.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize HistoryTableHeader::sizeHint() const
{
    return {600, 40};
}

void HistoryTableHeader::paintEvent(QPaintEvent *)
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    QPainter painter(this);
    const QList<QRect> cells = historyColumns(rect());
    // The titles follow HistoryColumn order, so titles[i] belongs in cells[i]. Only the total
    // title is right-aligned, like the totals below it.
    const QString titles[] = {texts.historyColumnTime(), texts.historyColumnReceipt(), texts.historyColumnCustomer(),
                              texts.historyColumnPayment(), texts.historyColumnTotal()};
    const ui::TextStyle style = ui::AppText::po(700, 11.5, ui::colors::mutedGrey);
    for (int i = 0; i < cells.size(); ++i)
        internal::drawCellText(painter, cells[i], titles[i], style,
                               i == int(HistoryColumn::total) ? Qt::AlignRight : Qt::AlignLeft);
    painter.setPen(ui::colors::line);
    painter.drawLine(rect().bottomLeft(), rect().bottomRight());
}

} // namespace korvi::history
