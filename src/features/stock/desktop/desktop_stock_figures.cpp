/*
 * Computes the plain values behind the administrator's stock screen: the key figures over active
 * products, the journal's date and quantity texts, and the journal rows. desktopJournalRows
 * resolves product and user names first, hands them to journalEntries, then pairs each entry with
 * its movement by position.
 */
#include "features/stock/desktop/desktop_stock_figures.h"

#include "core/format/quantity_format.h"
#include "features/stock/movements/movement_journal.h"
#include "features/stock/stock_listing.h"
#include "l10n/app_localizations.h"

#include <algorithm>

namespace korvi::stock {

StockKeyFigures stockKeyFigures(const QList<data::Product> &active, const QSet<QString> &soldIds, qint64 costValue)
{
    StockKeyFigures figures;
    figures.stockValue = costValue;
    QList<std::pair<qint64, const data::Product *>> under;
    for (const data::Product &product : active) {
        const qint64 stock = productStockMilli(product);
        // The alert and sleeping tests are independent, so one product can count in both.
        if (core::isStockAlert(productStockStatus(product)))
            under.append({stock, &product});
        // Sleeping needs positive stock and no sale in the set; zero or negative stock never
        // sleeps.
        if (stock > 0 && !soldIds.contains(product.id))
            ++figures.sleeping;
    }
    // stable_sort keeps products of equal stock in their input order, so ties resolve the same way
    // each time.
    std::stable_sort(under.begin(), under.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    figures.underThreshold = under.size();
    QStringList names;
    // Up to three names from the lowest stock upward; alerts with stocks 5, -2, 0 and 3 name the
    // products at -2, 0 and 3.
    for (qsizetype i = 0; i < std::min<qsizetype>(3, under.size()); ++i)
        names.append(data::productDisplayName(*under[i].second));
    figures.lowestNames = names.join(QStringLiteral(" · "));
    return figures;
}

QString journalDateText(const QDateTime &when, const QDate &today)
{
    const QDateTime local = when.toLocalTime();
    const QString time = local.toString(QStringLiteral("HH:mm"));
    // daysTo counts from the local date to today, so yesterday gives 1 and a later date gives a
    // negative count that falls to the dd/MM form.
    const qint64 days = local.date().daysTo(today);
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    if (days == 0)
        return texts.stockJournalToday() + QLatin1Char(' ') + time;
    if (days == 1)
        return texts.stockJournalYesterday() + QLatin1Char(' ') + time;
    return local.toString(QStringLiteral("dd/MM")) + QLatin1Char(' ') + time;
}

QString journalQtyText(qint64 qtyMilli)
{
    const QString sign = qtyMilli < 0 ? QStringLiteral("\u2212") : QStringLiteral("+");
    // The size is formatted as a positive value, with the sign prepended on its own.
    return sign + QLatin1Char(' ') + core::formatQty(qtyMilli < 0 ? -qtyMilli : qtyMilli);
}

QList<DesktopJournalRow> desktopJournalRows(const QList<data::StockMovement> &movements,
                                            const QHash<QString, data::Product> &productsById,
                                            const QHash<QString, QString> &categoryIcons,
                                            const QList<data::User> &users,
                                            const QHash<QString, qint64> &receiptNumbers)
{
    QHash<QString, QString> names;
    for (auto it = productsById.cbegin(); it != productsById.cend(); ++it)
        names.insert(it.key(), data::productDisplayName(it.value()));
    QHash<QString, QString> userNames;
    for (const data::User &user : users)
        userNames.insert(user.id, user.name);

    const QList<JournalEntry> entries = journalEntries(movements, names, userNames, receiptNumbers);
    QList<DesktopJournalRow> rows;
    rows.reserve(entries.size());
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const core::exporting::MovementExportRow &entry = entries[i].row;
        // Entries and movements are paired by index, which needs journalEntries to return one
        // entry per movement in the same order.
        const data::StockMovement &movement = movements[i];
        const auto product = productsById.constFind(movement.productId);
        // A movement whose product is not in the map gets an empty emoji.
        rows.append({entry.when, entry.productName,
                     product == productsById.cend() ? QString() : stockProductEmoji(*product, categoryIcons),
                     movement.type, entry.typeLabel, entry.reasonLabel, entry.supplier, entry.qtyMilli, entry.by});
    }
    return rows;
}

} // namespace korvi::stock
