/*
 * Builds the product actions sheet as a column of three flat icon buttons and hands it to a bottom
 * sheet for the caller. Each button emits picked() with its action key when clicked.
 * chooseStockAction() connects that signal to the sheet's finish(), so a pick resolves the
 * returned future with that key.
 */
#include "features/stock/list/stock_actions_sheet.h"

#include "l10n/app_localizations.h"
#include "ui/app_colors.h"
#include "ui/app_icon.h"
#include "ui/app_icons.h"
#include "ui/app_text.h"
#include "ui/bottom_sheet.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace korvi::stock {

namespace {

QPushButton *actionRow(const QString &text, const char *icon, const QString &action)
{
    auto *button = new QPushButton(text);
    // The object name joins a fixed prefix with the action key, e.g. "stock-action-exit", so each
    // row can be found by its action.
    button->setObjectName(QStringLiteral("stock-action-") + action);
    button->setIcon(ui::AppIcon::pixmap(QByteArray(icon), 22, ui::colors::brandViolet));
    button->setIconSize(QSize(22, 22));
    button->setCursor(Qt::PointingHandCursor);
    button->setFlat(true);
    button->setMinimumHeight(52);
    ui::AppText::po(600, 15).applyTo(button);
    // The stylesheet goes through colors::css, which is given the $paleViolet token for the hover
    // background.
    button->setStyleSheet(
        ui::colors::css(QStringLiteral("QPushButton { text-align: left; padding: 0 16px; border: none;"
                                       " border-radius: 12px; background: transparent; }"
                                       "QPushButton:hover { background: $paleViolet; }")));
    return button;
}

} // namespace

StockActionsSheet::StockActionsSheet(QWidget *parent)
    : QWidget(parent)
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    setObjectName(QStringLiteral("stock-actions-sheet"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(8, 16, 8, 16);
    column->setSpacing(2);
    // The order of this table is the order of the rows from top to bottom: entry, exit, then
    // movements.
    const struct
    {
        QString text;
        const char *icon;
        QString action;
    } entries[] = {{texts.stockEntryAction(), ui::icons::plus, QStringLiteral("entry")},
                   {texts.stockExitAction(), ui::icons::minus, QStringLiteral("exit")},
                   {texts.stockProductMovementsAction(), ui::icons::history, QStringLiteral("movements")}};
    for (const auto &entry : entries) {
        QPushButton *row = actionRow(entry.text, entry.icon, entry.action);
        // The action key is captured by value, so each row emits its own key after the loop's
        // entry is gone.
        connect(row, &QPushButton::clicked, this, [this, action = entry.action] { emit picked(action); });
        column->addWidget(row);
    }
}

QFuture<std::optional<QString>> chooseStockAction(QWidget *screen)
{
    auto *content = new StockActionsSheet;
    // The sheet is parented to screen, while the content is created with no parent and handed to
    // the sheet.
    auto *sheet = new ui::BottomSheet(content, screen);
    QObject::connect(content, &StockActionsSheet::picked, sheet,
                     [sheet](const QString &action) { sheet->finish(QVariant(action)); });
    return sheet->present<QString>();
}

} // namespace korvi::stock
