/*
 * Keeps the daily goal in a one-value text file. read() goes through readTextFile and
 * parseWholeNumber and turns every failure into no goal. write() either removes the file or stores
 * the digits through writeTextFile, so a reader sees the old number or the new one, never half of
 * one.
 */
#include "data/local/prefs/daily_goal_store.h"

#include "data/local/prefs/local_text_file.h"

#include <QFile>
#include <QRegularExpression>
#include <exception>
#include <stdexcept>

namespace korvi::data {

namespace {
const QString kDailyGoalFile = QStringLiteral("daily_goal.txt");

// An optional sign and decimal digits that fit in 64 bits; nothing else (no hex, no
// group separators, no exponent).
std::optional<qint64> parseWholeNumber(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("^[+-]?[0-9]+$"));
    if (!pattern.match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    // The pattern still lets through digits too long for 64 bits, such as "99999999999999999999";
    // toLongLong then clears ok, and that text gives none. "+42" gives 42.
    const qint64 value = text.toLongLong(&ok, 10);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}
} // namespace

std::optional<qint64> DailyGoalStore::read() const
{
    try {
        const std::optional<QString> text = readTextFile(localTextFile(kDailyGoalFile));
        if (!text)
            return std::nullopt;
        const std::optional<qint64> goal = parseWholeNumber(text->trimmed());
        // "0" or "-5" parse but count as no goal, matching write(), which removes the file for
        // them.
        if (!goal || *goal < 1)
            return std::nullopt;
        return goal;
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

void DailyGoalStore::write(std::optional<qint64> goal) const
{
    const QString path = localTextFile(kDailyGoalFile);
    if (!goal || *goal < 1) {
        QFile file(path);
        // A missing file already means no goal, so only an existing one must be removed.
        if (file.exists() && !file.remove())
            throw std::runtime_error(
                QStringLiteral("Impossible de supprimer l'objectif du jour (%1)")
                    .arg(file.errorString())
                    .toStdString());
        return;
    }
    writeTextFile(path, QString::number(*goal));
}

} // namespace korvi::data
