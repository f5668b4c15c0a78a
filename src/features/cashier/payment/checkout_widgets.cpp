/*
 * Factories for the small styled widgets of the payment screens. Each returns a new widget for the
 * caller to place, with its look set by a style sheet built from ui::colors::css placeholders.
 */
#include "features/cashier/payment/checkout_widgets.h"

#include "features/cashier/cashier_widgets.h"
#include "ui/app_colors.h"
#include "ui/app_text.h"
#include "ui/slim_scroll_bar.h"


#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>

namespace korvi::cashier::internal {

using namespace Qt::StringLiterals;

QPushButton *linkButton(const QString &text, const QString &name)
{
    // Built on kindButton, then made flat and transparent so only the violet text shows; left
    // alignment keeps it flush with the column.
    QPushButton *link = kindButton(text, "");
    link->setObjectName(name);
    link->setFlat(true);
    link->setStyleSheet(
        ui::colors::css(u"QPushButton { border: none; background: transparent; color: $brandViolet; font-weight: 700;"
                        " padding: 6px 4px; text-align: left; } QPushButton:disabled { color: $faintGrey; }"_s));
    return link;
}

QLabel *capsCaption(const QString &text)
{
    // The text is upper-cased here, so callers pass the caption in normal case.
    return styledLabel(text.toUpper(), ui::AppText::po(700, 11, ui::colors::mutedGrey, std::nullopt, 0.8));
}

QLineEdit *formField(const QString &name, const QString &hint)
{
    auto *field = new QLineEdit;
    field->setObjectName(name);
    field->setPlaceholderText(hint);
    field->setMinimumHeight(46);
    // The :focus rule gives the violet edge. AmountField gets the same look through a focused
    // property, because its edit sits inside a box.
    field->setStyleSheet(
        ui::colors::css(u"QLineEdit { background: $white; border: 1px solid $line; border-radius: 12px;"
                        " padding: 0 12px; } QLineEdit:focus { border: 1.5px solid $brandViolet; }"_s));
    ui::AppText::po(600, 15).applyTo(field);
    return field;
}

QString chipStyle(bool selected)
{
    // Only the unselected style has a hover colour.
    return selected
        ? ui::colors::css(u"QPushButton { background: $brandViolet; color: $white; border: none; border-radius: 16px;"
                          " padding: 6px 14px; font-weight: 600; }"_s)
        : ui::colors::css(
            u"QPushButton { background: $paleViolet; color: $brandViolet; border: none; border-radius: 16px;"
            " padding: 6px 14px; font-weight: 600; } QPushButton:hover { background: $chipHover; }"_s);
}

QScrollArea *pageScroll(QWidget *content)
{
    auto *scroll = new QScrollArea;
    scroll->setWidget(content);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus);
    // Targets the viewport and the content widget too, so the page background shows through the
    // scroll area.
    scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    ui::useSlimScrollBar(scroll);
    return scroll;
}

} // namespace korvi::cashier::internal
