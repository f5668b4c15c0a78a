/*
 * Holds three constant keyword-to-emoji tables: product keywords, exact standard category names,
 * and category keywords. Each is exposed as a span over static storage. Rows are raw UTF-8 pointer
 * pairs; the guessers decode each table once into `QString` rows and cache them. In every table,
 * row order decides which emoji wins when several rows match.
 */
#include "core/catalog/emoji_tables.h"

#include <array>

namespace korvi::core::internal {

namespace {

// French, Malagasy and English words seen on shop shelves. Rows are tried
// in order, so a multi-word keyword ("bonbon anglais", a soda) sits before
// the shorter word it contains ("bonbon", a sweet), and "savon" wins over
// "savonnette". Four icons carry the variation selector U+FE0F so that
// they draw as emoji rather than as text symbols.
constexpr std::array kProductKeywords = std::to_array<KeywordEmoji>({
    {"coca", "🥤"}, {"cola", "🥤"}, {"pepsi", "🥤"}, {"fanta", "🥤"},
    {"sprite", "🥤"}, {"orangina", "🥤"}, {"bonbon anglais", "🥤"},
    {"caprice", "🥤"}, {"soda", "🥤"}, {"limonade", "🥤"}, {"grenadine", "🥤"},
    {"jus", "🧃"}, {"juice", "🧃"}, {"nectar", "🧃"}, {"litchel", "🧃"}, {"sika", "🧃"},
    {"the", "🍵"}, {"dite", "🍵"},
    {"cafe", "☕"}, {"kafe", "☕"}, {"nescafe", "☕"},
    {"biere", "🍺"}, {"three horses", "🍺"}, {"thb", "🍺"}, {"star", "🍺"},
    {"gold", "🍺"}, {"queen", "🍺"}, {"skol", "🍺"},
    {"vin", "🍷"},
    {"rhum", "🥃"}, {"dzama", "🥃"}, {"whisky", "🥃"}, {"toaka", "🥃"},
    {"lait", "🥛"}, {"ronono", "🥛"}, {"milk", "🥛"}, {"yaourt", "🥛"},
    {"eau", "💧"}, {"rano", "💧"}, {"cristalline", "💧"}, {"vive", "💧"},
    {"energy", "⚡"}, {"red bull", "⚡"},
    {"riz", "🍚"}, {"vary", "🍚"}, {"makalioka", "🍚"},
    {"pates", "🍝"}, {"pate", "🍝"}, {"spaghetti", "🍝"}, {"macaroni", "🍝"},
    {"nouille", "🍜"},
    {"farine", "🌾"}, {"lafarina", "🌾"}, {"ble", "🌾"},
    {"pain", "🍞"}, {"mofo", "🍞"},
    {"baguette", "🥖"},
    {"biscuit", "🍪"}, {"sable", "🍪"}, {"cookie", "🍪"},
    {"chocolat", "🍫"}, {"chocolate", "🍫"},
    {"bonbon", "🍬"},
    {"sucette", "🍭"},
    {"gateau", "🍰"}, {"cake", "🍰"},
    {"sucre", "🍬"}, {"siramamy", "🍬"},
    {"sel", "🧂"}, {"sira", "🧂"},
    {"huile", "🫗"}, {"menaka", "🫗"},
    {"miel", "🍯"}, {"tantely", "🍯"},
    {"oeuf", "🥚"}, {"atody", "🥚"},
    {"viande", "🥩"}, {"hena", "🥩"}, {"boeuf", "🥩"}, {"omby", "🥩"},
    {"poulet", "🍗"}, {"akoho", "🍗"},
    {"poisson", "🐟"}, {"trondro", "🐟"}, {"sardine", "🐟"}, {"thon", "🐟"},
    {"tomate", "🍅"},
    {"oignon", "🧅"}, {"tongolo", "🧅"},
    {"ail", "🧄"},
    {"legume", "🥦"},
    {"brede", "🥬"},
    {"banane", "🍌"}, {"akondro", "🍌"},
    {"orange", "🍊"},
    {"pomme", "🍎"},
    {"mangue", "🥭"}, {"manga", "🥭"},
    {"ananas", "🍍"},
    {"citron", "🍋"},
    {"fromage", "🧀"},
    {"beurre", "🧈"}, {"dibera", "🧈"},
    {"cereale", "🥣"}, {"corn flake", "🥣"}, {"flocon", "🥣"},
    {"confiture", "🍓"},
    {"nutella", "🍫"},
    {"savon", "🧼"}, {"savony", "🧼"}, {"omo", "🧼"}, {"ariel", "🧼"},
    {"lessive", "🧺"}, {"detergent", "🧺"},
    {"javel", "🧴"}, {"shampoing", "🧴"}, {"gel", "🧴"}, {"creme", "🧴"},
    {"dentifrice", "🪥"}, {"brosse", "🪥"},
    {"papier", "🧻"}, {"serviette", "🧻"},
    {"couche", "🧷"}, {"pampers", "🧷"},
    {"coton", "🧻"}, {"mouchoir", "🧻"},
    {"balai", "🧹"}, {"kifafa", "🧹"},
    {"eponge", "🧽"},
    {"cigarette", "🚬"}, {"sigara", "🚬"}, {"tabac", "🚬"},
    {"briquet", "🔥"}, {"allumette", "🔥"}, {"afokasoka", "🔥"},
    {"bougie", "🕯\uFE0F"}, {"labozia", "🕯\uFE0F"},
    {"pile", "🔋"}, {"batterie", "🔋"},
    {"telephone", "📱"}, {"recharge", "📱"}, {"credit", "📱"}, {"carte sim", "📱"},
    {"medicament", "💊"}, {"paracetamol", "💊"}, {"doliprane", "💊"},
    {"savonnette", "🧼"},
    {"marteau", "🔨"}, {"massette", "🔨"},
    {"clou", "🔩"}, {"vis", "🔩"}, {"ecrou", "🔩"}, {"boulon", "🔩"},
    {"tournevis", "🪛"},
    {"cle plate", "🔧"}, {"cle a molette", "🔧"},
    {"pince", "🧰"},
    {"scie", "🪚"},
    {"perceuse", "🧰"},
    {"meuleuse", "⚙\uFE0F"},
    {"cadenas", "🔒"}, {"serrure", "🔒"},
    {"clef", "🔑"},
    {"ciment", "🧱"}, {"brique", "🧱"}, {"parpaing", "🧱"},
    {"bois", "🪵"}, {"planche", "🪵"},
    {"echelle", "🪜"},
    {"seau", "🪣"},
    {"tuyau", "🔧"}, {"robinet", "🔧"},
    {"ampoule", "💡"},
    {"cable", "🔌"}, {"prise", "🔌"},
    {"peinture", "🎨"},
    {"pinceau", "🖌\uFE0F"},
    {"metre ruban", "📏"},
});

// Rows keep their capitals and accents as the editor shows them. The guesser lower-cases them
// before comparing for equality with the lower-cased, trimmed name, so "  BOISSONS " still gets 🥤.
// A name missing here, such as "Hygiène", can still get an icon from the keyword table ("hygiène"
// gives 🧴).
constexpr std::array kCategoryNames = std::to_array<KeywordEmoji>({
    {"Quincaillerie", "🧰"},
    {"Matériaux", "🧱"},
    {"Électricité", "💡"},
    {"Plomberie", "🔧"},
    {"Boissons", "🥤"},
    {"Aliments", "🍞"},
    {"Entretien", "🧴"},
    {"Vêtements", "👕"},
    {"Accessoires mode", "👜"},
    {"Menu restaurant", "🍽\uFE0F"},
    {"Épicerie fine", "🧀"},
    {"Divers", "📦"},
});

// Matched inside the name, so short stems ("alim", "sac") reach longer words;
// accented and plain spellings both appear because names keep their accents.
constexpr std::array kCategoryKeywords = std::to_array<KeywordEmoji>({
    {"boisson", "🥤"},
    {"jus", "🧃"},
    {"eau", "💧"},
    {"café", "☕"}, {"cafe", "☕"},
    {"biere", "🍺"}, {"bière", "🍺"},
    {"lait", "🥛"},
    {"alim", "🍞"}, {"pain", "🍞"},
    {"riz", "🍚"},
    {"viande", "🥩"},
    {"poisson", "🐟"},
    {"fruit", "🍎"},
    {"légume", "🥦"}, {"legume", "🥦"},
    {"oeuf", "🥚"}, {"œuf", "🥚"},
    {"fromage", "🧀"},
    {"entretien", "🧴"},
    {"ménage", "🧹"}, {"menage", "🧹"},
    {"savon", "🧼"},
    {"hygiène", "🧴"}, {"hygiene", "🧴"},
    {"vêtement", "👕"}, {"vetement", "👕"}, {"habit", "👕"},
    {"chaussure", "👟"},
    {"accessoire", "👜"},
    {"mode", "👗"},
    {"bijou", "💍"},
    {"sac", "👜"},
    {"restaurant", "🍽\uFE0F"}, {"menu", "🍽\uFE0F"},
    {"plat", "🍲"}, {"gargote", "🍲"},
    {"cuisine", "🍳"},
    {"épicerie", "🧀"}, {"epicerie", "🧀"}, {"fine", "🧀"},
    {"tabac", "🚬"}, {"cigarette", "🚬"},
    {"téléphone", "📱"}, {"telephone", "📱"},
    {"pharmacie", "💊"}, {"médicament", "💊"}, {"medicament", "💊"},
    {"quincaillerie", "🧰"}, {"outil", "🧰"},
    {"matériau", "🧱"}, {"materiau", "🧱"}, {"construction", "🧱"},
    {"électricité", "💡"}, {"electricite", "💡"},
    {"plomberie", "🔧"},
    {"divers", "📦"}, {"autre", "📦"},
});

} // namespace

// The guesser sorts each keyword by its shape. A keyword with a space is searched anywhere in the
// folded name. One of five letters or more is searched inside a single word. One of up to four
// letters must equal a whole word. So "vin" matches "Vin rouge" but not the word "vinaigre".
// "sable" matches "Sablés", folded to "sables". "eau" matches "Eau 1,5L", whose words are "eau"
// and "l".
std::span<const KeywordEmoji> productKeywordTable()
{
    // The `constexpr` array has static storage duration, so the span it converts to stays valid
    // for the whole program.
    return kProductKeywords;
}

std::span<const KeywordEmoji> categoryNameTable()
{
    return kCategoryNames;
}

// Matched with `contains` on the lowered name, in row order, after no exact category name matched.
// "Jus de fruits" reaches "jus" before "fruit" and gets 🧃.
std::span<const KeywordEmoji> categoryKeywordTable()
{
    return kCategoryKeywords;
}

} // namespace korvi::core::internal
