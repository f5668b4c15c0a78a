/*
 * Tests the two services bottom sheets on their own: the line sheet (name, quantity, unit price,
 * with a live "quantity × price = total" preview) and the editor sheet (name and an optional usual
 * price). Each test builds a sheet directly, sets its fields, then checks the save button, the
 * preview or error label, and the payload of the `saved` signal caught by a QSignalSpy. A
 * parameter table covers the line fields, and a shared typed-number suite runs the same price
 * texts through the price box of both sheets. Every test calls ensureTheme before building any
 * widget.
 */
#include "core/format/ariary.h"
#include "features/services/service_editor_sheet.h"
#include "features/services/service_line_sheet.h"
#include "support/typed_numbers.h"
#include "support/ui_test_support.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace korvi::services {
namespace {

using namespace Qt::StringLiterals;

// One row of the line-sheet table: the three texts to type, whether saving must then be possible,
// and the exact preview text expected.
struct LineCase
{
    QString name;
    QString qty;
    QString price;
    bool canSave;
    QString preview; // empty: no preview shown
};

class LineSheetCases : public ::testing::TestWithParam<LineCase>
{
};

TEST_P(LineSheetCases, PreviewAndButtonFollowTheFields)
{
    ui::test::ensureTheme();
    const LineCase &c = GetParam();
    // Starts as an add sheet with no name and no price; the 1000 is the quantity in thousandths,
    // shown as "1" (the edit sheet in the next test shows 2000 as "2").
    ServiceLineSheet sheet(QString(), std::nullopt, 1000, false);
    sheet.nameField()->setText(c.name);
    sheet.qtyField()->setText(c.qty);
    sheet.priceField()->setText(c.price);
    EXPECT_EQ(sheet.saveButton()->isEnabled(), c.canSave);
    // Compares visibility with whether a preview is expected, so the rows that expect no preview
    // also check that it is hidden.
    EXPECT_EQ(!sheet.preview()->isHidden(), !c.preview.isEmpty());
    if (!c.preview.isEmpty()) {
        EXPECT_EQ(sheet.preview()->text(), c.preview);
    }
}

// Comma and dot are both read as the decimal mark, and the preview always writes a comma: "1.5" ×
// 3000 gives 4500. A zero price is accepted. Negative, empty and non-numeric prices are refused,
// as are quantities of 0, -1, non-numbers and 0,0004, which is below one thousandth. A blank name
// blocks saving but still shows the preview.
INSTANTIATE_TEST_SUITE_P(
    Fields, LineSheetCases,
    ::testing::Values(LineCase{u"Coupe"_s, u"1,5"_s, u"2000"_s, true,
                               u"1,5 × "_s + core::Ariary::format(2000) + u" = "_s + core::Ariary::format(3000)},
                      LineCase{u"Coupe"_s, u"1.5"_s, u"3000"_s, true,
                               u"1,5 × "_s + core::Ariary::format(3000) + u" = "_s + core::Ariary::format(4500)},
                      LineCase{u"Coupe"_s, u"1"_s, u"0"_s, true,
                               u"1 × "_s + core::Ariary::format(0) + u" = "_s + core::Ariary::format(0)},
                      LineCase{u"Coupe"_s, u"1"_s, u"-5"_s, false, QString()},
                      LineCase{u"Coupe"_s, u"1"_s, QString(), false, QString()},
                      LineCase{u"Coupe"_s, u"0"_s, u"100"_s, false, QString()},
                      LineCase{u"Coupe"_s, u"-1"_s, u"100"_s, false, QString()},
                      LineCase{u"Coupe"_s, u"0,0004"_s, u"100"_s, false, QString()},
                      LineCase{u"Coupe"_s, u"abc"_s, u"100"_s, false, QString()},
                      LineCase{u"Coupe"_s, u"2"_s, u"12a"_s, false, QString()},
                      // Past 10^12 Ar a price could not be counted with in the day's totals.
                      LineCase{u"Coupe"_s, u"1"_s, u"1000000000001"_s, false, QString()},
                      LineCase{u"   "_s, u"1"_s, u"100"_s, false,
                               u"1 × "_s + core::Ariary::format(100) + u" = "_s + core::Ariary::format(100)}));

TEST(ServiceLineSheet, GivesTheTrimmedLineAndStartsFromItsArguments)
{
    ui::test::ensureTheme();
    ServiceLineSheet edited(u"Réparation"_s, 2500, 2000, true);
    EXPECT_EQ(edited.nameField()->text(), u"Réparation"_s);
    EXPECT_EQ(edited.qtyField()->text(), u"2"_s);
    EXPECT_EQ(edited.priceField()->text(), u"2500"_s);
    EXPECT_EQ(edited.saveButton()->text(), u"Modifier la ligne"_s);

    // Without a starting quantity the sheet shows "1", and its button offers to add the line
    // rather than to modify it.
    ServiceLineSheet free(QString(), std::nullopt, 1000, false);
    EXPECT_EQ(free.qtyField()->text(), u"1"_s);
    EXPECT_EQ(free.saveButton()->text(), u"Ajouter au ticket"_s);
    QSignalSpy saved(&free, &ServiceLineSheet::saved);
    // Name and price are still empty, so this direct call must emit nothing even though it skips
    // the disabled button.
    free.save();
    EXPECT_EQ(saved.count(), 0);
    free.nameField()->setText(u"  Pose  "_s);
    free.qtyField()->setText(u"1,5"_s);
    free.priceField()->setText(u" 3000 "_s);
    free.save();
    ASSERT_EQ(saved.count(), 1);
    // The saved line carries the trimmed name, the quantity in thousandths (1,5 becomes 1500) and
    // the price read from " 3000 " after trimming.
    EXPECT_EQ(saved.at(0).at(0).value<ServiceLineResult>(), (ServiceLineResult{u"Pose"_s, 1500, 3000}));
}

TEST(ServiceEditorSheet, ReadsTheNameAndTheOptionalPrice)
{
    ui::test::ensureTheme();
    ServiceEditorSheet sheet(QString(), std::nullopt, false);
    QSignalSpy saved(&sheet, &ServiceEditorSheet::saved);
    // A name of spaces only counts as no name, so saving stays disabled.
    sheet.nameField()->setText(u"   "_s);
    EXPECT_FALSE(sheet.saveButton()->isEnabled());
    sheet.nameField()->setText(u"  Coupe homme "_s);
    EXPECT_TRUE(sheet.saveButton()->isEnabled());

    // A null or blank price text means "no usual price" (nullopt), and spaces around a number are
    // ignored. The name is always saved trimmed.
    const struct
    {
        QString price;
        std::optional<qint64> expected;
    } cases[] = {{QString(), std::nullopt}, {u"  "_s, std::nullopt}, {u"2500"_s, 2500}, {u" 2500 "_s, 2500}};
    for (const auto &c : cases) {
        // Cleared for each case, so the single emission checked below belongs to this price alone.
        saved.clear();
        sheet.priceField()->setText(c.price);
        sheet.save();
        ASSERT_EQ(saved.count(), 1) << c.price.toStdString();
        EXPECT_EQ(saved.at(0).at(0).value<ServiceEditorResult>(), (ServiceEditorResult{c.expected, u"Coupe homme"_s}))
            << c.price.toStdString();
    }

    // A negative usual price would be added to tickets without asking, a price past
    // 10^12 Ar would overflow the totals, and a text that is no number is no "no price".
    for (const QString &refused : {u"-500"_s, u"1000000000001"_s, u"abc"_s}) {
        // Each refused text must disable the button and also make a direct save() emit nothing, so
        // the sheet checks the price itself on every save.
        saved.clear();
        sheet.priceField()->setText(refused);
        EXPECT_FALSE(sheet.saveButton()->isEnabled()) << refused.toStdString();
        sheet.save();
        EXPECT_EQ(saved.count(), 0) << refused.toStdString();
    }
}

TEST(ServiceEditorSheet, EditingShowsTheServiceAndItsTitle)
{
    ui::test::ensureTheme();
    ServiceEditorSheet sheet(u"Coupe"_s, 5000, true);
    EXPECT_EQ(sheet.nameField()->text(), u"Coupe"_s);
    EXPECT_EQ(sheet.priceField()->text(), u"5000"_s);
    EXPECT_EQ(sheet.findChild<QLabel *>(u"service-editor-title"_s)->text(), u"Modifier la prestation"_s);
}

// Chooses which of the two sheets' price fields a parameter tests.
enum class PriceBox { usualPrice, linePrice };

// The mixin supplies parameters that unpack into the box, a typed number with its expected value
// or refusal message, and the way the text is entered.
class ServicePriceEntryTest
    : public ::testing::Test
    , public korvi::test::BoxedTypedNumberParams<PriceBox>
{
};

// A price that is no whole amount within the bound shows its message under the box and
// cannot be saved; the usual price once took such a text as "no price".
TEST_P(ServicePriceEntryTest, ATextThatIsNoWholeAmountShowsItsMessageAndIsNotSaved)
{
    ui::test::ensureTheme();
    const auto &[box, number, entry] = GetParam();
    ServiceEditorSheet editor(u"Coupe"_s, std::nullopt, false);
    ServiceLineSheet line(u"Coupe"_s, std::nullopt, 1000, false);
    // Both sheets are built every time, but only the chosen one is shown and used. The other
    // sheet's spy must stay at zero, which the refusal branch below counts as well.
    QWidget &sheet = box == PriceBox::usualPrice ? static_cast<QWidget &>(editor) : static_cast<QWidget &>(line);
    QLineEdit *field = box == PriceBox::usualPrice ? editor.priceField() : line.priceField();
    QPushButton *save = box == PriceBox::usualPrice ? editor.saveButton() : line.saveButton();
    auto *error = sheet.findChild<QLabel *>(box == PriceBox::usualPrice ? u"service-price-error"_s
                                                                        : u"service-line-price-error"_s);
    ASSERT_NE(error, nullptr);
    QSignalSpy editorSaved(&editor, &ServiceEditorSheet::saved);
    QSignalSpy lineSaved(&line, &ServiceLineSheet::saved);
    sheet.show();
    korvi::test::enterText(field, number.typed(), entry);
    // The field must hold exactly what was typed: no keystroke is dropped or reformatted, even for
    // a text that will be refused.
    EXPECT_EQ(field->text(), number.typed());
    // Holds the message the error label must show, or nothing when the amount is accepted. In the
    // accepted case the label is hidden and its text empty.
    const std::optional<QString> refusal = number.amountRefusal();
    EXPECT_EQ(save->isEnabled(), !refusal.has_value());
    EXPECT_EQ(error->isHidden(), !refusal.has_value());
    EXPECT_EQ(error->text(), refusal.value_or(QString()));
    if (box == PriceBox::usualPrice)
        editor.save();
    else
        line.save();
    // A refused text emits from neither sheet. An accepted one emits once, carrying the parsed
    // value in the field for that sheet's result type.
    if (refusal) {
        EXPECT_EQ(editorSaved.count() + lineSaved.count(), 0);
    } else if (box == PriceBox::usualPrice) {
        ASSERT_EQ(editorSaved.count(), 1);
        EXPECT_EQ(editorSaved.at(0).at(0).value<ServiceEditorResult>().defaultPrice, number.value);
    } else {
        ASSERT_EQ(lineSaved.count(), 1);
        EXPECT_EQ(lineSaved.at(0).at(0).value<ServiceLineResult>().unitPrice, number.value);
    }
}

// Prefix that keeps the generated test names of the two boxes apart.
std::string boxPrefix(PriceBox box)
{
    return box == PriceBox::usualPrice ? "usual_" : "line_";
}

// The same typed-number cases run against both boxes; the next suite does the same with written
// amounts.
INSTANTIATE_TEST_SUITE_P(Texts, ServicePriceEntryTest,
                         korvi::test::boxedTypedNumberCases<PriceBox>({PriceBox::usualPrice, PriceBox::linePrice}),
                         [](const auto &param) { return korvi::test::boxedTypedNumberName(param, &boxPrefix); });
INSTANTIATE_TEST_SUITE_P(WrittenAmountsTest, ServicePriceEntryTest,
                         korvi::test::boxedWrittenAmountCases<PriceBox>({PriceBox::usualPrice, PriceBox::linePrice}),
                         [](const auto &param) { return korvi::test::boxedTypedNumberName(param, &boxPrefix); });

} // namespace
} // namespace korvi::services
