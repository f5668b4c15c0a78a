/*
 * Builds a short list of two customer actions, edit and delete, drawn as flat icon-and-text
 * buttons. Each button emits chosen with a fixed action word. chooseCustomerAction puts the list
 * in a BottomSheet and finishes it with that word, or with none when the sheet is dismissed.
 */
#include "features/customers/customer_actions_sheet.h"

#include "l10n/app_localizations.h"
#include "ui/app_colors.h"
#include "ui/app_icon.h"
#include "ui/app_icons.h"
#include "ui/app_text.h"
#include "ui/bottom_sheet.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace korvi::customers {

using namespace Qt::StringLiterals;

namespace {

// Makes a flat entry whose icon and text share one colour; it is transparent until hovered, and
// then gets a pale rounded background.
QPushButton *entry(const QString &text, const char *icon, const QColor &color, const QString &name)
{
    auto *button = new QPushButton(text);
    button->setObjectName(name);
    // The pixmap is drawn at 20 px to match the icon size set below.
    button->setIcon(QIcon(ui::AppIcon::pixmap(QByteArray(icon), 20, color)));
    button->setIconSize(QSize(20, 20));
    button->setMinimumHeight(48);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(u"QPushButton { border: none; background: transparent; text-align: left; padding: 0 8px; }"
                          " QPushButton:hover { background: %1; border-radius: 10px; }"_s.arg(
                              ui::colors::paleViolet.name()));
    ui::AppText::po(600, 15, color).applyTo(button);
    return button;
}

} // namespace

CustomerActionsSheet::CustomerActionsSheet(QWidget *parent)
    : QWidget(parent)
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    setObjectName(u"customer-actions"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    QPushButton *edit = entry(texts.customerActionEdit(), ui::icons::pencil, ui::colors::ink, u"customer-action-edit"_s);
    QPushButton *remove =
        entry(texts.customerActionDelete(), ui::icons::trash, ui::colors::dangerRed, u"customer-action-delete"_s);
    // These fixed words are what chooseCustomerAction yields, so callers compare against "edit"
    // and "delete".
    connect(edit, &QPushButton::clicked, this, [this] { emit chosen(u"edit"_s); });
    connect(remove, &QPushButton::clicked, this, [this] { emit chosen(u"delete"_s); });
    column->addWidget(edit);
    column->addWidget(remove);
}

// The content gets no parent here and is handed to the sheet; the sheet is also the connection's
// context.
QFuture<std::optional<QString>> chooseCustomerAction(QWidget *context)
{
    auto *content = new CustomerActionsSheet;
    auto *sheet = new ui::BottomSheet(content, context);
    QObject::connect(content, &CustomerActionsSheet::chosen, sheet,
                     [sheet](const QString &action) { sheet->finish(action); });
    return sheet->present<QString>();
}

} // namespace korvi::customers
