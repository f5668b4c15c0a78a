/*
 * Picks at most one dated tip for a moment, read on its local calendar day. A holiday falling 1 to
 * 21 days ahead takes priority; the nearest such holiday is used, with a countdown appended.
 * Otherwise a tip is chosen by the day of the month and, failing that, by the weekday. The texts
 * are stored as UTF-8 literals and decoded only for the tip returned.
 */
#include "core/coaching/dated_tip.h"

#include <array>
#include <stdexcept>

namespace korvi::core {

namespace {

// A yearly fixed date with the French title and body of its tip.
struct Holiday
{
    int month;
    int day;
    const char *title;
    const char *body;
};

// Holidays and shopping seasons of Madagascar, earlier rows winning a tie.
constexpr std::array kHolidays = std::to_array<Holiday>({
    {1, 1, "Le Nouvel An approche",
     "Boissons, gâteaux, bougies : les familles achètent la veille et le jour même. "
     "Prévoyez large et gardez de la monnaie."},
    {3, 29, "La Journée des Martyrs approche",
     "Jour férié : beaucoup de monde dehors et des boutiques fermées. "
     "Ouvrir ce jour-là vous laisse le quartier pour vous."},
    {5, 1, "La Fête du travail approche",
     "Jour férié : les gens font leurs courses la veille. Remplissez vos rayons avant, pas pendant."},
    {6, 26, "La Fête nationale approche",
     "C’est la plus grosse semaine de l’année pour les boissons, les bonbons et les lampions. "
     "Commandez maintenant, pas la veille."},
    {8, 15, "L’Assomption approche",
     "Long week-end et repas de famille : prévoyez huile, riz et boissons en quantité."},
    {10, 1, "La rentrée scolaire approche",
     "Cahiers, stylos, savon, goûters : les familles dépensent tout en une semaine. "
     "Mettez ces produits devant."},
    {11, 1, "La Toussaint approche",
     "Bougies, fleurs, déplacements en famille : les jours d’avant sont chargés. "
     "Anticipez votre stock."},
    {12, 25, "Noël approche",
     "Décembre est le mois le plus fort de l’année. Commandez dès maintenant ce qui part vite, "
     "avant que vos fournisseurs soient à sec."},
});

// Three weeks: enough time to order before the rush.
constexpr qint64 kHolidayHorizonDays = 21;

DatedTip tip(const char *title, const char *body)
{
    // The texts contain accents and typographic apostrophes, so they are decoded as UTF-8.
    return {QString::fromUtf8(title), QString::fromUtf8(body)};
}

// Distances are counted in calendar days between local dates, so a day with
// a daylight-saving change still counts as one day.
qint64 daysUntil(const Holiday &holiday, const QDate &today)
{
    // A holiday already past this year moves to next year: on 28 December, 1 January is 4 days
    // away. A holiday falling today gives 0, which the caller rejects.
    QDate next(today.year(), holiday.month, holiday.day);
    if (next < today)
        next = QDate(today.year() + 1, holiday.month, holiday.day);
    return today.daysTo(next);
}

std::optional<DatedTip> holidayTip(const QDate &today)
{
    const Holiday *best = nullptr;
    qint64 bestDistance = 0;
    for (const Holiday &holiday : kHolidays) {
        const qint64 distance = daysUntil(holiday, today);
        if (distance < 1 || distance > kHolidayHorizonDays)
            continue;
        // When several holidays fall inside the horizon, the closest one wins. On 12 December,
        // Noël is 13 days away and New Year 20, so Noël is chosen.
        if (best == nullptr || distance < bestDistance) {
            best = &holiday;
            bestDistance = distance;
        }
    }
    if (best == nullptr)
        return std::nullopt;
    DatedTip result = tip(best->title, best->body);
    // The countdown is appended to the body, for example " C’est dans 16 jours." on 10 June for
    // the Fête nationale.
    result.body += u" C’est dans " + QString::number(bestDistance) + u" jours.";
    return result;
}

std::optional<DatedTip> monthTip(const QDate &today)
{
    const int day = today.day();
    // The checks run in order, so the day of the month decides before the weekday. Days 25 to 31
    // and 1 to 5 give the salary tips and days 13 to 18 the mid-month tip. Only days 6 to 12 and
    // 19 to 24 fall through to the Friday/Saturday check.
    if (day >= 25) {
        return tip("Les salaires arrivent : soyez prêt",
                   "La fin du mois est le moment où vos clients ont de l’argent. Un rayon vide "
                   "ces jours-là, c’est une vente qui part chez le voisin. Vérifiez votre stock "
                   "avant le 1er.");
    }
    if (day <= 5) {
        return tip("C’est la meilleure semaine du mois",
                   "Les salaires viennent de tomber. Mettez en avant ce qui vous rapporte le "
                   "plus, pas seulement ce qui se vend le plus.");
    }
    if (day >= 13 && day <= 18) {
        return tip("Milieu de mois : le creux",
                   "Les portefeuilles sont vides et le mois est long. C’est exactement le moment "
                   "d’une offre sur un petit format : mieux vaut une petite marge qu’un rayon "
                   "qui dort.");
    }
    const int weekday = today.dayOfWeek();
    // `QDate::dayOfWeek` returns 1 for Monday through 7 for Sunday, the same values as
    // `Qt::DayOfWeek`, so it compares directly with `Qt::Friday`.
    if (weekday == Qt::Friday || weekday == Qt::Saturday) {
        return tip("Le week-end se prépare la veille",
                   "Stock, monnaie, quelqu’un pour aider au comptoir : les jours d’affluence se "
                   "gagnent avant qu’ils commencent.");
    }
    return std::nullopt;
}

} // namespace

std::optional<DatedTip> datedTipFor(const QDateTime &moment)
{
    // An invalid moment throws `std::invalid_argument` rather than yielding no tip, so callers
    // must pass a valid date-time.
    if (!moment.isValid())
        throw std::invalid_argument("datedTipFor: moment invalide");
    // The local date decides the day, so a UTC moment late in the evening can already fall on the
    // next local day.
    const QDate today = moment.toLocalTime().date();
    if (std::optional<DatedTip> holiday = holidayTip(today))
        return holiday;
    return monthTip(today);
}

} // namespace korvi::core
