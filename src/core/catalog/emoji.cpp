#include "core/catalog/emoji.h"

#include "core/catalog/emoji_tables.h"

#include <QList>

namespace korvi::core {

namespace {

enum class KeywordMatch {
    substring,  // several words: found anywhere in the normalised name
    insideWord, // 5 letters or more: found inside one word
    wholeWord,  // up to 4 letters: equal to one word
};

struct PreparedKeyword
{
    QString keyword;
    QString emoji;
    KeywordMatch match = KeywordMatch::wholeWord;
};

// The tables are decoded from UTF-8 once; the guesses run for every product
// card drawn, so they should not pay for it each time.
const QList<PreparedKeyword> &productKeywords()
{
    static const QList<PreparedKeyword> prepared = [] {
        QList<PreparedKeyword> rows;
        for (const internal::KeywordEmoji &row : internal::productKeywordTable()) {
            PreparedKeyword p{QString::fromUtf8(row.keyword), QString::fromUtf8(row.emoji)};
            if (p.keyword.contains(u' '))
                p.match = KeywordMatch::substring;
            else if (p.keyword.size() >= 5)
                p.match = KeywordMatch::insideWord;
            rows.append(p);
        }
        return rows;
    }();
    return prepared;
}

QList<PreparedKeyword> lowerCased(std::span<const internal::KeywordEmoji> table)
{
    QList<PreparedKeyword> rows;
    for (const internal::KeywordEmoji &row : table)
        rows.append({QString::fromUtf8(row.keyword).toLower(), QString::fromUtf8(row.emoji)});
    return rows;
}

const QList<PreparedKeyword> &categoryNames()
{
    static const QList<PreparedKeyword> prepared = lowerCased(internal::categoryNameTable());
    return prepared;
}

const QList<PreparedKeyword> &categoryKeywords()
{
    static const QList<PreparedKeyword> prepared = lowerCased(internal::categoryKeywordTable());
    return prepared;
}

// Only these accented letters are folded; "œ" and every other character stay
// as they are, so that keywords written without accents still meet names typed
// with them.
QChar foldAccent(QChar c)
{
    static const QString accented = QStringLiteral("àâäáãéèêëíìîïóòôöõúùûüçñ");
    static const QString plain = QStringLiteral("aaaaaeeeeiiiiooooouuuucn");
    const qsizetype at = accented.indexOf(c);
    return at < 0 ? c : plain.at(at);
}

QString normaliseProductName(const QString &name)
{
    QString folded = name.toLower();
    for (QChar &c : folded)
        c = foldAccent(c);
    return folded;
}

bool isAsciiLetter(QChar c)
{
    return c >= u'a' && c <= u'z';
}

// The maximal runs of the letters a to z; anything else separates words.
QList<QStringView> wordsOf(const QString &normalised)
{
    QList<QStringView> words;
    qsizetype start = -1;
    for (qsizetype i = 0; i <= normalised.size(); ++i) {
        const bool letter = i < normalised.size() && isAsciiLetter(normalised.at(i));
        if (letter && start < 0)
            start = i;
        else if (!letter && start >= 0) {
            words.append(QStringView(normalised).mid(start, i - start));
            start = -1;
        }
    }
    return words;
}

bool matches(const PreparedKeyword &row, const QString &normalised, const QList<QStringView> &words)
{
    switch (row.match) {
    case KeywordMatch::substring:
        return normalised.contains(row.keyword);
    case KeywordMatch::insideWord:
        for (QStringView word : words) {
            if (word.contains(row.keyword))
                return true;
        }
        return false;
    case KeywordMatch::wholeWord:
        for (QStringView word : words) {
            if (word == row.keyword)
                return true;
        }
        return false;
    }
    return false;
}

} // namespace

std::optional<QString> emojiForProduct(const QString &name)
{
    const QString normalised = normaliseProductName(name);
    const QList<QStringView> words = wordsOf(normalised);
    for (const PreparedKeyword &row : productKeywords()) {
        if (matches(row, normalised, words))
            return row.emoji;
    }
    return emojiForName(name);
}

std::optional<QString> emojiForName(const QString &name)
{
    const QString lowered = name.toLower().trimmed();
    for (const PreparedKeyword &row : categoryNames()) {
        if (row.keyword == lowered)
            return row.emoji;
    }
    for (const PreparedKeyword &row : categoryKeywords()) {
        if (lowered.contains(row.keyword))
            return row.emoji;
    }
    return std::nullopt;
}

} // namespace korvi::core
