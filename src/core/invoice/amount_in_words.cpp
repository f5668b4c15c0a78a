/*
 * Writes an Ariary amount out in French. words() splits a magnitude into milliards, millions and
 * mille, writes each count by calling itself, and joins a nonzero remainder through withRest.
 * belowThousand and belowHundred write the groups under a thousand, with the French forms for 70
 * to 99 and the plural "s" of "cents" and "quatre-vingts". ariaryInWords adds the zero case, the
 * sign and the currency word.
 */
#include "core/invoice/amount_in_words.h"

#include <array>

namespace korvi::core::invoice {

namespace {

const std::array<QString, 20> &unitWords()
{
    static const std::array<QString, 20> words{
        QStringLiteral("zéro"),     QStringLiteral("un"),       QStringLiteral("deux"),     QStringLiteral("trois"),
        QStringLiteral("quatre"),   QStringLiteral("cinq"),     QStringLiteral("six"),      QStringLiteral("sept"),
        QStringLiteral("huit"),     QStringLiteral("neuf"),     QStringLiteral("dix"),      QStringLiteral("onze"),
        QStringLiteral("douze"),    QStringLiteral("treize"),   QStringLiteral("quatorze"), QStringLiteral("quinze"),
        QStringLiteral("seize"),    QStringLiteral("dix-sept"), QStringLiteral("dix-huit"), QStringLiteral("dix-neuf")};
    return words;
}

// "vingt" to "soixante" for 2 to 6 tens.
QString tensWord(quint64 tens)
{
    static const std::array<QString, 5> words{QStringLiteral("vingt"), QStringLiteral("trente"),
                                              QStringLiteral("quarante"), QStringLiteral("cinquante"),
                                              QStringLiteral("soixante")};
    // Only called with n / 10 for n from 20 to 69, so tens runs from 2 to 6 and the index from 0
    // to 4.
    return words.at(tens - 2);
}

// 1 to 99.
QString belowHundred(quint64 n)
{
    if (n < 20)
        return unitWords().at(n);
    if (n < 70) {
        const QString tens = tensWord(n / 10);
        if (n % 10 == 0)
            return tens;
        // 21 gives "vingt et un", while 42 gives "quarante-deux".
        if (n % 10 == 1)
            return tens + QStringLiteral(" et un");
        return tens + u'-' + unitWords().at(n % 10);
    }
    if (n < 80)
        return QStringLiteral("soixante-") + unitWords().at(n - 60);
    if (n == 80)
        return QStringLiteral("quatre-vingts");
    // No "et" here: 81 gives "quatre-vingt-un", 97 "quatre-vingt-dix-sept".
    return QStringLiteral("quatre-vingt-") + unitWords().at(n - 80);
}

// 1 to 999; "cents" keeps its "s" when nothing follows it, even before "mille".
QString belowThousand(quint64 n)
{
    if (n < 100)
        return belowHundred(n);
    const quint64 hundreds = n / 100;
    const quint64 rest = n % 100;
    const QString head = hundreds == 1 ? QStringLiteral("cent") : unitWords().at(hundreds) + QStringLiteral(" cent");
    if (rest != 0)
        return head + u' ' + belowHundred(rest);
    // 200 gives "deux cents" and 250 "deux cent cinquante"; 100 stays "cent".
    return hundreds >= 2 ? head + u's' : head;
}

// A scale word ("mille", "millions", "milliards") after the words of its count.
QString withRest(const QString &head, quint64 rest);

// 1 and above.
QString words(quint64 n)
{
    constexpr quint64 thousand = 1000;
    constexpr quint64 million = 1000 * thousand;
    constexpr quint64 billion = 1000 * million;
    if (n < thousand)
        return belowThousand(n);
    if (n < million) {
        const quint64 count = n / thousand;
        // A count of one drops "un": 1001 gives "mille un", 2000 "deux mille".
        return withRest(count == 1 ? QStringLiteral("mille") : words(count) + QStringLiteral(" mille"), n % thousand);
    }
    if (n < billion) {
        const quint64 count = n / million;
        return withRest(count == 1 ? QStringLiteral("un million") : words(count) + QStringLiteral(" millions"),
                        n % million);
    }
    // Everything from a milliard up lands here, and count can itself pass a thousand for large
    // 64-bit amounts; words() then writes it with its own mille, millions and milliards.
    const quint64 count = n / billion;
    return withRest(count == 1 ? QStringLiteral("un milliard") : words(count) + QStringLiteral(" milliards"),
                    n % billion);
}

QString withRest(const QString &head, quint64 rest)
{
    return rest == 0 ? head : head + u' ' + words(rest);
}

} // namespace

QString ariaryInWords(qint64 amount)
{
    if (amount == 0)
        return QStringLiteral("zéro ariary");
    if (amount < 0) {
        // The magnitude taken in unsigned arithmetic, where the most negative amount
        // has one.
        const quint64 magnitude = quint64(0) - quint64(amount);
        return QStringLiteral("moins ") + words(magnitude) + QStringLiteral(" ariary");
    }
    return words(quint64(amount)) + QStringLiteral(" ariary");
}

} // namespace korvi::core::invoice
