/*
 * Turns attribute stock groups into display cards, filtered by a search on the model name. Also
 * picks which characteristic name is shown.
 */
#include "features/stock/attributes/attribute_group_cards.h"

#include "core/format/quantity_format.h"
#include "l10n/app_localizations.h"

namespace korvi::stock {

QList<AttributeGroupCard> attributeGroupCards(const QList<core::AttributeStockGroup> &groups,
                                              const QHash<QString, QString> &categoryNames, const QString &search)
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    // The query is trimmed and lower-cased; an empty query keeps every group. For example, "  Robe
    // " matches the model "Robe longue".
    const QString query = search.trimmed().toLower();
    QList<AttributeGroupCard> cards;
    for (const core::AttributeStockGroup &group : groups) {
        if (!query.isEmpty() && !group.model.toLower().contains(query))
            continue;
        AttributeGroupCard card;
        card.model = group.model;
        // With no category id, or an id missing from the map, the card shows the no-category text.
        const auto category = group.categoryId ? categoryNames.constFind(*group.categoryId) : categoryNames.cend();
        card.category = category == categoryNames.cend() ? texts.stockAttributesNoCategory() : *category;
        for (const core::AttributeValueStock &entry : group.stockByValue) {
            // Formats the stock from its milli units, then adds the group's unit after a space
            // when there is one.
            QString stock = core::formatQtyGrouped(entry.stockMilli);
            if (group.unit)
                stock += QLatin1Char(' ') + *group.unit;
            // A value of none shows the no-value text. empty is set for a stock of zero or below.
            card.lines.append({entry.value.value_or(texts.stockAttributesNoValue()), stock, entry.stockMilli <= 0});
        }
        cards.append(card);
    }
    return cards;
}

QString effectiveCharacteristic(const QList<QString> &names, const QString &chosen)
{
    const QString wanted = chosen.toLower();
    for (const QString &name : names) {
        // An empty chosen never matches. For example, with names [Taille, Couleur], "couleur"
        // gives Couleur, while "poids" or the empty string gives Taille.
        if (!chosen.isEmpty() && name.toLower() == wanted)
            return name;
    }
    return names.isEmpty() ? QString() : names.first();
}

} // namespace korvi::stock
