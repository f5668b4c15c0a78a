/*
 * Small builders shared by the customer pages: back shortcuts, the padded top-bar row and styled
 * labels, each returning new widgets for the caller to place.
 */
#include "features/customers/customers_widgets.h"

#include "ui/app_colors.h"
#include "ui/app_text.h"

#include <QKeySequence>
#include <QLabel>
#include <QShortcut>
#include <QVBoxLayout>
#include <QWidget>

namespace korvi::customers::internal {

void addBackKeys(QWidget *page, std::function<void()> back)
{
    for (const QKeySequence &keys : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::ALT | Qt::Key_Left)}) {
        auto *shortcut = new QShortcut(keys, page);
        // WidgetWithChildrenShortcut limits the keys to this page and its children, so the same
        // keys on another page do not fire this page's back.
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        // page is the context object, so the connection ends when the page is destroyed.
        QObject::connect(shortcut, &QShortcut::activated, page, back);
    }
}

QWidget *topBarRow(QWidget *bar)
{
    auto *row = new QWidget;
    auto *column = new QVBoxLayout(row);
    column->setContentsMargins(20, 14, 20, 6);
    column->addWidget(bar);
    return row;
}

QLabel *sectionTitle(const QString &title)
{
    return ui::styledLabel(title.toUpper(), ui::AppText::po(700, 12, ui::colors::mutedGrey, std::nullopt, 0.8));
}

QLabel *text(const QString &value, int weight, int size, const QColor &color, const QString &name)
{
    return ui::styledLabel(value, ui::AppText::po(weight, size, color), name);
}

} // namespace korvi::customers::internal
