/*
 * Builds small widgets the expenses screens share: themed push buttons tagged with a kind
 * property, a centred notice page for users who are not administrators, and an opacity effect that
 * dims a widget or removes the dimming.
 */
#include "features/expenses/expense_widgets.h"

#include "l10n/app_localizations.h"
#include "ui/app_colors.h"
#include "ui/app_text.h"
#include "ui/app_theme.h"

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace korvi::expenses::internal {

QPushButton *kindButton(const QString &text, const char *kind, const QString &name)
{
    auto *button = new QPushButton(text);
    button->setObjectName(name);
    button->setProperty(ui::buttonKind::property, QString::fromLatin1(kind));
    button->setCursor(Qt::PointingHandCursor);
    // With auto-default off, the button does not become a dialog's default button and so is not
    // triggered by Enter.
    button->setAutoDefault(false);
    button->setMinimumHeight(44);
    return button;
}

QWidget *adminOnlyPage(QWidget *parent)
{
    auto *page = new QWidget(parent);
    page->setObjectName(QStringLiteral("expenses-admin-only"));
    auto *column = new QVBoxLayout(page);
    QLabel *label = ui::styledLabel(l10n::AppLocalizations::of().adminOnly(),
                                    ui::AppText::po(600, 15, ui::colors::bodyGrey), QStringLiteral("admin-only-text"));
    label->setAlignment(Qt::AlignCenter);
    column->addWidget(label);
    return page;
}

void dim(QWidget *widget, qreal opacity)
{
    // An opacity of 1 or more removes any effect instead of installing one that changes nothing.
    if (opacity >= 1) {
        widget->setGraphicsEffect(nullptr);
        return;
    }
    // Each call makes a new effect. setGraphicsEffect deletes the widget's previous effect, and
    // the widget takes ownership of this one.
    auto *effect = new QGraphicsOpacityEffect(widget);
    effect->setOpacity(opacity);
    widget->setGraphicsEffect(effect);
}

} // namespace korvi::expenses::internal
