/*
 * Checks ImportMapping::fromJson, which reads a JSON answer into column mappings, a sheet name, a
 * header row and a low-confidence flag, together with the queries made on the result. Targets are
 * matched exactly as written, so unknown or differently cased ones become ignore, and keys beyond
 * the expected ones are passed over. A missing field, or one of the wrong JSON type, throws
 * MappingFormatError, whose French message names the field or the malformed column.
 */
#include "core/import/import_mapping.h"

#include <gtest/gtest.h>

namespace korvi::core::importing {
namespace {

using namespace Qt::StringLiterals;
using Json = nlohmann::ordered_json;

Json answer(const char *text)
{
    return Json::parse(text);
}

// Returns the message of the MappingFormatError thrown while reading the text, or "no error" when
// the text reads. Other exceptions, such as a JSON parse error, are not caught and fail the case.
std::string formatErrorOf(const char *text)
{
    try {
        ImportMapping::fromJson(answer(text));
    } catch (const MappingFormatError &error) {
        return error.what();
    }
    return "no error";
}

TEST(ImportMappingFromJson, ReadsColumnsSheetHeaderRowAndConfidence)
{
    // Name and prix are no target names as written, so those columns become ignore and their
    // headers Ref and Remarque are listed as ignored. The extra and other keys change nothing. All
    // six columns are kept in order, so at(3) is the Ref column.
    const ImportMapping mapping = ImportMapping::fromJson(answer(R"({
        "columns": [{"index": 0, "header": "Désignation", "target": "name"},
                    {"index": 2, "header": "Prix", "target": "salePrice"},
                    {"index": 3, "header": "Couleur", "target": "attribute"},
                    {"index": 4, "header": "Ref", "target": "Name", "extra": true},
                    {"index": 5, "header": " ", "target": "attribute"},
                    {"index": 6, "header": "Remarque", "target": "prix"}],
        "sheet": "Feuil1", "headerRow": 2, "confidence": "low", "other": 1})"));
    EXPECT_EQ(mapping.sheetName, u"Feuil1"_s);
    EXPECT_EQ(mapping.headerRow, 2);
    EXPECT_TRUE(mapping.lowConfidence);
    ASSERT_EQ(mapping.columns.size(), 6);
    EXPECT_EQ(mapping.columns.at(0), (ColumnMapping{0, u"Désignation"_s, ImportTarget::name}));
    EXPECT_EQ(mapping.columns.at(3).target, ImportTarget::ignore);
    EXPECT_EQ(mapping.indexOf(ImportTarget::salePrice), 2);
    EXPECT_EQ(mapping.indexOf(ImportTarget::barcode), std::nullopt);
    EXPECT_TRUE(mapping.hasName());
    // Column 5 is an attribute too, but its header is only a space, so attributeColumns leaves it
    // out.
    EXPECT_EQ(mapping.attributeColumns(), (QList<ColumnMapping>{{3, u"Couleur"_s, ImportTarget::attribute}}));
    EXPECT_EQ(mapping.ignoredHeaders(), (QStringList{u"Ref"_s, u"Remarque"_s}));
}

TEST(ImportMappingFromJson, SetsLowConfidenceOnlyForExactlyLow)
{
    // Only the string low sets the flag. Other case, another word, a number or null all read as
    // not low and do not throw.
    for (const char *confidence : {R"("LOW")", R"("high")", "1", "null"}) {
        const std::string text = std::string(R"({"columns": [], "sheet": "S", "headerRow": 0, "confidence": )")
                                 + confidence + "}";
        EXPECT_FALSE(ImportMapping::fromJson(Json::parse(text)).lowConfidence) << confidence;
    }
}

struct MalformedAnswer
{
    const char *json;
    const char *message;
};

class MalformedAnswers : public ::testing::TestWithParam<MalformedAnswer>
{
};

TEST_P(MalformedAnswers, AreFormatErrorsWithTheirFrenchMessage)
{
    EXPECT_EQ(formatErrorOf(GetParam().json), GetParam().message) << GetParam().json;
}

// Shared by every case where one entry of columns is wrong, whatever the fault.
const char *const kMalformedColumn = "Réponse IA invalide : colonne malformée.";

// A column is malformed when it is no object, when its index is a string or a float such as 0.0,
// when its header is missing, or when its target is no string. headerRow must be an integer within
// qint64 range: 1.0 is refused, and so is 18446744073709551615, the largest unsigned 64-bit value.
INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedAnswers,
    ::testing::Values(
        MalformedAnswer{R"({"sheet": "S", "headerRow": 0})",
                        "Réponse IA invalide : champ « columns » absent ou de type inattendu."},
        MalformedAnswer{R"({"columns": {}, "sheet": "S", "headerRow": 0})",
                        "Réponse IA invalide : champ « columns » absent ou de type inattendu."},
        MalformedAnswer{R"({"columns": [{"index": "0", "header": "Nom", "target": "name"}], "sheet": "S", "headerRow": 0})",
                        kMalformedColumn},
        MalformedAnswer{R"({"columns": [{"index": 0.0, "header": "Nom", "target": "name"}], "sheet": "S", "headerRow": 0})",
                        kMalformedColumn},
        MalformedAnswer{R"({"columns": [{"index": 0, "target": "name"}], "sheet": "S", "headerRow": 0})",
                        kMalformedColumn},
        MalformedAnswer{R"({"columns": [{"index": 0, "header": "Nom", "target": 1}], "sheet": "S", "headerRow": 0})",
                        kMalformedColumn},
        MalformedAnswer{R"({"columns": ["name"], "sheet": "S", "headerRow": 0})", kMalformedColumn},
        MalformedAnswer{R"({"columns": [], "sheet": 1, "headerRow": 0})",
                        "Réponse IA invalide : champ « sheet » absent ou de type inattendu."},
        MalformedAnswer{R"({"columns": [], "sheet": "S"})",
                        "Réponse IA invalide : champ « headerRow » absent ou de type inattendu."},
        MalformedAnswer{R"({"columns": [], "sheet": "S", "headerRow": 1.0})",
                        "Réponse IA invalide : champ « headerRow » absent ou de type inattendu."},
        MalformedAnswer{R"({"columns": [], "sheet": "S", "headerRow": 18446744073709551615})",
                        "Réponse IA invalide : champ « headerRow » absent ou de type inattendu."}));

} // namespace
} // namespace korvi::core::importing
