/*
 * Answers a height for a width as the layout's minimum height at the width left inside the side
 * margins, plus the top and bottom margins. Without a width-dependent layout it falls back to
 * QWidget.
 */
#include "features/reports/report_page_body.h"

#include <QLayout>

namespace korvi::reports {

int ReportPageBody::heightForWidth(int width) const
{
    if (!layout() || !layout()->hasHeightForWidth())
        return QWidget::heightForWidth(width);
    const QMargins margins = contentsMargins();
    return layout()->minimumHeightForWidth(width - margins.left() - margins.right()) + margins.top() + margins.bottom();
}

} // namespace korvi::reports
