/*
 * Checks the guessing of an emoji from a name. emojiForProduct searches product keywords and falls
 * back to the category guess of the raw name. emojiForName tries whole category names before
 * category keywords. Names are trimmed, lower-cased and accent-folded, though "œ" is not folded.
 * Long keywords may match inside a word, short ones only as whole words, and the first matching
 * row wins, so table order decides ties. The table tests pin sizes, the keyword alphabet and a few
 * exact code-point sequences.
 */
#include "core/catalog/emoji.h"
#include "core/catalog/emoji_tables.h"

#include <gtest/gtest.h>

#include <QList>

#include <algorithm>
#include <string_view>

namespace korvi::core {
namespace {

// One guess: the input name and the expected emoji, both UTF-8.
struct EmojiCase
{
    const char *name;
    const char *expected; // nullptr: no emoji
};

// Prints "(none)" for an empty guess, so a wrong answer is readable in the failure message.
std::string describe(const std::optional<QString> &emoji)
{
    return emoji ? emoji->toStdString() : std::string("(none)");
}

// Takes the guesser as a function pointer so both suites share it. Found emojis are compared as
// UTF-8 byte strings, so a trailing variation selector must match exactly.
void expectEmoji(std::optional<QString> (*guess)(const QString &), const EmojiCase &c)
{
    const std::optional<QString> got = guess(QString::fromUtf8(c.name));
    if (c.expected == nullptr)
        EXPECT_FALSE(got.has_value()) << "\"" << c.name << "\" gave " << describe(got);
    else
        EXPECT_EQ(describe(got), std::string(c.expected)) << "\"" << c.name << "\"";
}

class ProductEmojiTest : public testing::TestWithParam<EmojiCase>
{};

TEST_P(ProductEmojiTest, GuessesFromTheName)
{
    expectEmoji(&emojiForProduct, GetParam());
}

// A multi-word keyword needs its single space: a hyphen or a doubled space stops the match. "Piles
// AA" finds nothing while "Pile AA" does, so that short keyword is not matched in the plural.
INSTANTIATE_TEST_SUITE_P(
    Keywords, ProductEmojiTest,
    testing::Values(
        // Words, accents and capitals.
        EmojiCase{"Coca-Cola 1,5L", "🥤"},
        EmojiCase{"Thé vert", "🍵"},
        EmojiCase{"Café moulu", "☕"},
        EmojiCase{"CAFÉ", "☕"},
        EmojiCase{"Pâtes longues", "🍝"},
        EmojiCase{"ŒUF", "🥚"},         // "œ" is not folded: found by the category keyword "œuf"
        EmojiCase{"Oeufs frais", "🥚"}, // "oeuf" is no whole word here: found by the category guess
        EmojiCase{"Œufs frais", "🥚"},
        EmojiCase{"Crème fraîche", "🧴"},
        EmojiCase{"ÉPONGE double face", "🧽"},
        EmojiCase{"Brède mafane", "🥬"},
        EmojiCase{"Clé à molette 12", "🔧"},
        EmojiCase{"Mètre ruban 5m", "📏"},
        // Multi-word keywords come before the single words they contain.
        EmojiCase{"Bonbon anglais 33cl", "🥤"},
        EmojiCase{"Bonbons", "🍬"},
        EmojiCase{"Red Bull 25cl", "⚡"},
        EmojiCase{"Red-Bull", nullptr},
        EmojiCase{"Three Horses Beer", "🍺"},
        EmojiCase{"three  horses", nullptr}, // two spaces: not the keyword
        EmojiCase{"Carte SIM 4G", "📱"},
        // Long keywords are found inside words, short ones only as whole words.
        EmojiCase{"Savonnette Lux", "🧼"},
        EmojiCase{"Chocolatine", "🍫"},
        EmojiCase{"Théière", nullptr},     // "the" is not the word "theiere"
        EmojiCase{"Thon à l'huile", "🫗"}, // the "huile" row comes before "thon"
        EmojiCase{"Huile de table", "🫗"},
        EmojiCase{"Vinaigre", nullptr},    // "vin" must be a whole word
        EmojiCase{"Vin rouge", "🍷"},
        EmojiCase{"Jus d'orange", "🧃"},   // "jus" comes before "orange"
        EmojiCase{"Orange", "🍊"},
        EmojiCase{"Orangina", "🥤"},
        EmojiCase{"Pain au chocolat", "🍞"},
        EmojiCase{"Lait chocolat", "🥛"},
        EmojiCase{"Sucre vanillé", "🍬"},
        EmojiCase{"Sel fin", "🧂"},
        EmojiCase{"Tournevis cruciforme", "🪛"}, // "vis" must be a whole word
        EmojiCase{"Gel douche", "🧴"},
        EmojiCase{"Bougie", "🕯\uFE0F"},
        EmojiCase{"Meuleuse 115", "⚙\uFE0F"},
        EmojiCase{"Pinceau plat", "🧰"}, // "pince" sits inside "pinceau" and comes first
        EmojiCase{"Eau 1,5L", "💧"},
        EmojiCase{"Riz + poulet", "🍚"},
        EmojiCase{"Piles AA", nullptr},
        EmojiCase{"Pile AA", "🔋"},
        // No product keyword: the category guess of the raw name.
        EmojiCase{"Boissons", "🥤"},
        EmojiCase{"Plomberie", "🔧"},
        EmojiCase{"Xyz", nullptr},
        EmojiCase{"", nullptr},
        EmojiCase{"   ", nullptr}),
    [](const testing::TestParamInfo<EmojiCase> &param) {
        // Inputs hold spaces, accents and emoji, which gtest rejects in parameter names, so each
        // case is named by its index.
        return "case" + std::to_string(param.index);
    });

class CategoryEmojiTest : public testing::TestWithParam<EmojiCase>
{};

TEST_P(CategoryEmojiTest, GuessesFromTheName)
{
    expectEmoji(&emojiForName, GetParam());
}

// Whole-name rows win over the keywords the name contains, as "Accessoires mode" shows.
// "Boucherie" and "Matériel électrique" find nothing, while "ÉLECTRICITÉ GÉNÉRALE" does.
INSTANTIATE_TEST_SUITE_P(
    Names, CategoryEmojiTest,
    testing::Values(
        EmojiCase{"  ÉPICERIE FINE \n", "🧀"},
        EmojiCase{"matériaux", "🧱"},
        EmojiCase{"Menu restaurant", "🍽\uFE0F"},
        EmojiCase{"Accessoires mode", "👜"}, // the name row wins over "accessoire" and "mode"
        EmojiCase{"Mode", "👗"},
        EmojiCase{"Boucherie", nullptr},
        EmojiCase{"Pharmacie centrale", "💊"},
        EmojiCase{"Eau et jus", "🧃"},
        EmojiCase{"Alimentation générale", "🍞"},
        EmojiCase{"Vêtements enfants", "👕"},
        EmojiCase{"Vetements", "👕"},
        EmojiCase{"Œufs frais", "🥚"},
        EmojiCase{"Bière et vin", "🍺"},
        EmojiCase{"Sacs", "👜"},
        EmojiCase{"Cafétéria", "☕"},
        EmojiCase{"Matériel électrique", nullptr},
        EmojiCase{"ÉLECTRICITÉ GÉNÉRALE", "💡"},
        EmojiCase{"Autres", "📦"},
        EmojiCase{"", nullptr}),
    [](const testing::TestParamInfo<EmojiCase> &param) {
        return "case" + std::to_string(param.index);
    });

TEST(EmojiTablesTest, ProductKeywordsAreUnaccentedLowerCaseLetters)
{
    const auto table = internal::productKeywordTable();
    // Row counts are pinned so any added or removed row is a deliberate change here too.
    EXPECT_EQ(table.size(), 178u);
    int withSpaces = 0;
    for (const internal::KeywordEmoji &row : table) {
        const QString keyword = QString::fromUtf8(row.keyword);
        for (QChar c : keyword)
            EXPECT_TRUE((c >= u'a' && c <= u'z') || c == u' ') << row.keyword;
        if (keyword.contains(u' '))
            ++withSpaces;
        EXPECT_FALSE(QString::fromUtf8(row.emoji).isEmpty()) << row.keyword;
    }
    // Exactly 8 product keywords span more than one word.
    EXPECT_EQ(withSpaces, 8);
    EXPECT_EQ(internal::categoryNameTable().size(), 12u);
    EXPECT_EQ(internal::categoryKeywordTable().size(), 58u);
}

TEST(EmojiTablesTest, IconsCarryTheirCodePoints)
{
    // A table, a keyword found by exact comparison, and the code points its emoji must hold.
    struct Case
    {
        std::span<const internal::KeywordEmoji> table;
        const char *keyword;
        QList<uint> codePoints;
    };
    // Some icons need a trailing U+FE0F to render as emoji and others are a single code point;
    // these rows fix which is which.
    const Case cases[] = {
        {internal::productKeywordTable(), "bougie", {0x1F56F, 0xFE0F}},
        {internal::productKeywordTable(), "meuleuse", {0x2699, 0xFE0F}},
        {internal::productKeywordTable(), "pinceau", {0x1F58C, 0xFE0F}},
        {internal::productKeywordTable(), "huile", {0x1FAD7}},
        {internal::productKeywordTable(), "cafe", {0x2615}},
        {internal::productKeywordTable(), "dentifrice", {0x1FAA5}},
        {internal::categoryNameTable(), "Menu restaurant", {0x1F37D, 0xFE0F}},
        {internal::categoryKeywordTable(), "menu", {0x1F37D, 0xFE0F}},
        {internal::categoryKeywordTable(), "bijou", {0x1F48D}},
    };
    for (const Case &c : cases) {
        // std::string_view compares the text; comparing the char pointers would compare addresses.
        const auto row = std::find_if(c.table.begin(), c.table.end(), [&](const auto &r) {
            return std::string_view(r.keyword) == c.keyword;
        });
        // ASSERT stops before an end iterator would be dereferenced.
        ASSERT_NE(row, c.table.end()) << c.keyword;
        EXPECT_EQ(QString::fromUtf8(row->emoji).toUcs4(), c.codePoints) << c.keyword;
    }
}

} // namespace
} // namespace korvi::core
