/*
 * Shared builders for the service sheets: a captioned, outlined line edit added to a column, the
 * bold title label, and the page layout that puts the scrolling body above a full-width button.
 */
#include "features/services/service_sheet_parts.h"

#include "ui/app_colors.h"
#include "ui/app_text.h"
#include "ui/fitting_scroll_area.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace korvi::services {

using namespace Qt::StringLiterals;

namespace internal {

QLineEdit *addField(QVBoxLayout *column, const QString &caption, const QString &name, QWidget *holder)
{
    // `holder` may be null; the box then gets its parent when the column's widget takes it through
    // the layout.
    auto *box = new QLineEdit(holder);
    box->setObjectName(name);
    box->setMinimumHeight(44);
    box->setStyleSheet(ui::colors::css(u"QLineEdit { background: $white; border: 1px solid $strongLine;"
                                       " border-radius: 10px; padding: 0 12px; }"
                                       " QLineEdit:focus { border: 1.5px solid $brandViolet; }"_s));
    ui::AppText::po(500, 14).applyTo(box);
    column->addWidget(ui::styledLabel(caption, ui::AppText::po(600, 12, ui::colors::mutedGrey)));
    column->addWidget(box);
    return box;
}

void layOutSheet(QWidget *sheet, QWidget *body, QPushButton *button, const QString &name)
{
    button->setObjectName(name);
    button->setMinimumHeight(48);
    // Only the scroll area gets a stretch. Extra height therefore goes to the body, while the
    // button keeps its 48-pixel minimum at the bottom of the sheet.
    auto *scroll = new ui::FittingScrollArea;
    scroll->setWidget(body);
    auto *page = new QVBoxLayout(sheet);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(14);
    page->addWidget(scroll, 1);
    page->addWidget(button);
}

QLabel *sheetTitle(const QString &text, const QString &name)
{
    QLabel *title = ui::styledLabel(text, ui::AppText::po(800, 18));
    title->setObjectName(name);
    return title;
}

} // namespace internal

} // namespace korvi::services
