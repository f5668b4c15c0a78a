/*
 * Checks the block layout directly, without making a PDF. It covers how a row shares its width
 * among children and aligns them vertically, and how a column stacks padded and framed children.
 * It also covers how text wraps, is cut at a line limit or shrinks to fit, and that the bundled
 * fonts load. ProbeBlock reports a fixed size and records each rectangle it is asked to paint
 * into. A test lays out a tree, paints it onto a 1×1 image and compares those rectangles.
 */
#include "core/document/blocks.h"
#include "core/document/document_fonts.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

using namespace korvi::core::document;

namespace {

// A block of a fixed natural width and height that records where it was painted.
class ProbeBlock final : public Block
{
public:
    // painted is not owned and must outlive the block. Probes in one tree share it, so the list
    // keeps the order of painting.
    ProbeBlock(qreal width, qreal height, QList<QRectF> *painted)
        : m_width(width)
        , m_height(height)
        , m_painted(painted)
    {
    }
    qreal naturalWidth() const override { return m_width; }
    // The height ignores the width offered, so a probe never wraps.
    qreal height(qreal) const override { return m_height; }
    void paint(QPainter &, const QRectF &rect) const override { m_painted->append(rect); }

private:
    qreal m_width;
    qreal m_height;
    QList<QRectF> *m_painted;
};

void paintAt(const BlockPtr &block, const QRectF &rect)
{
    // The image only gives the painter a device. Rectangles come from the layout, not from the
    // image size.
    QImage image(1, 1, QImage::Format_ARGB32);
    QPainter painter(&image);
    block->paint(painter, rect);
}

TextStyle sized(qreal points, bool shrinkToFit = false)
{
    QFont font(*loadDocumentFont(documentFontPath(DocumentFace::Regular)));
    font.setPointSizeF(points);
    return TextStyle{font, Qt::black, Qt::AlignLeft, shrinkToFit};
}

TEST(RowLayoutTest, SharesTheWidthByFlexAfterTheNaturalChildren)
{
    QList<QRectF> painted;
    const auto probe = [&](qreal w) { return std::make_shared<ProbeBlock>(w, 10, &painted); };
    struct Case {
        const char *name;
        QList<RowItem> items;
        qreal width;
        QList<qreal> expected;
    };
    // Natural-width children (flex 0) take their width first, and the rest is shared by flex. For
    // example, 206 less the 6 gap leaves 200, halved into 100 and 100 whatever the probes' natural
    // widths. Naturals wider than the row are scaled by one factor: 150 and 50 in 100 give 75 and
    // 25, leaving the flex child 0.
    const Case cases[] = {
        {"halves around a gap", {{probe(50), 1}, {hspace(6), 0}, {probe(80), 1}}, 206, {100, 6, 100}},
        {"flex 5 : 1 : 3", {{probe(0), 5}, {probe(0), 1}, {probe(0), 3}}, 180, {100, 20, 60}},
        {"natural label, value takes the rest", {{probe(70), 0}, {hspace(6), 0}, {probe(200), 1}}, 200, {70, 6, 124}},
        {"naturals wider than the row are narrowed alike", {{probe(150), 0}, {probe(50), 0}, {probe(10), 1}}, 100,
         {75, 25, 0}},
        {"only naturals leave the rest empty", {{probe(20), 0}, {probe(30), 0}}, 100, {20, 30}},
    };
    for (const Case &c : cases) {
        const RowBlock rowBlock(c.items);
        EXPECT_EQ(rowBlock.widths(c.width), c.expected) << c.name;
    }
}

TEST(RowLayoutTest, ChildrenSitAtTheTopCentreOrBottomOfTheTallest)
{
    struct Case {
        RowAlign align;
        qreal shortTop;
    };
    // The row is as tall as its tallest child, 40. The 10-tall child sits 0, 15 or 30 below the
    // top, where 15 is (40 - 10) / 2.
    for (const Case &c : {Case{RowAlign::Top, 0}, Case{RowAlign::Center, 15}, Case{RowAlign::Bottom, 30}}) {
        QList<QRectF> painted;
        const BlockPtr r = row({{std::make_shared<ProbeBlock>(10, 40, &painted), 1},
                                {std::make_shared<ProbeBlock>(10, 10, &painted), 1}},
                               c.align);
        EXPECT_EQ(r->height(100), 40);
        paintAt(r, QRectF(5, 100, 100, 40));
        ASSERT_EQ(painted.size(), 2);
        // Two flex-1 children split the 100 width, starting at x 5 and x 55.
        EXPECT_EQ(painted.at(0), QRectF(5, 100, 50, 40));
        EXPECT_EQ(painted.at(1), QRectF(55, 100 + c.shortTop, 50, 10)) << int(c.align);
    }
}

TEST(ColumnLayoutTest, StacksPaddedAndFramedChildrenAcrossTheWidth)
{
    QList<QRectF> painted;
    BoxStyle frame;
    frame.border = QPen(Qt::black, 2);
    frame.padding = QMarginsF(3, 4, 5, 6);
    const BlockPtr c = column({std::make_shared<ProbeBlock>(10, 20, &painted), vspace(7),
                               padded(std::make_shared<ProbeBlock>(10, 5, &painted), QMarginsF(1, 2, 3, 4)),
                               box(std::make_shared<ProbeBlock>(10, 8, &painted), frame)});
    // 20 + 7 + (2 + 5 + 4) + (2 + 4 + 8 + 6 + 2)
    EXPECT_EQ(c->height(100), 60);
    paintAt(c, QRectF(0, 0, 100, 60));
    // Only the three probes record; the spacer, padding and frame add nothing to the list.
    ASSERT_EQ(painted.size(), 3);
    EXPECT_EQ(painted.at(0), QRectF(0, 0, 100, 20));
    // The padded probe is inset 1 and 3, giving width 96, and starts at 20 + 7 + 2 = 29. The
    // framed probe starts 38 down plus 2 + 4, so at 44, at x 2 + 3 = 5, with width 100 - 12 = 88.
    EXPECT_EQ(painted.at(1), QRectF(1, 29, 96, 5));
    // Inside the 2 pt border and the padding.
    EXPECT_EQ(painted.at(2), QRectF(5, 44, 88, 8));
}

TEST(TextLayoutTest, WrapsAtWordsAndKeepsAnEmptyTextOneLineTall)
{
    const TextBlock one(QStringLiteral("Riz"), sized(12));
    // This one-line height is the unit for the checks below.
    const qreal line = one.height(500);
    EXPECT_GT(line, 12);
    EXPECT_LT(line, 20);
    // An empty text still takes one line, and an explicit newline adds one more.
    EXPECT_EQ(TextBlock(QString(), sized(12)).height(500), line);
    EXPECT_EQ(TextBlock(QStringLiteral("Riz\nHuile"), sized(12)).height(500), 2 * line);

    const TextBlock sentence(QStringLiteral("Riz makalioka de la plaine du lac Alaotra"), sized(12));
    // With one point more than its natural width, the sentence stays on one line; at half that
    // width it wraps to at least two.
    EXPECT_EQ(sentence.height(sentence.naturalWidth() + 1), line);
    EXPECT_GE(sentence.height(sentence.naturalWidth() / 2), 2 * line);
    // A two-line text is as wide as its widest line.
    const TextBlock twoLines(QStringLiteral("Riz\nRiz makalioka"), sized(12));
    EXPECT_DOUBLE_EQ(twoLines.naturalWidth(), TextBlock(QStringLiteral("Riz makalioka"), sized(12)).naturalWidth());
}

TEST(TextLayoutTest, ALineLimitCutsTheTextAfterItsLastLine)
{
    TextStyle twoLines = sized(12);
    twoLines.maxLines = 2;
    const QString words = QStringLiteral("Riz makalioka de la plaine du lac Alaotra, sac de cinquante kilos");
    const qreal line = TextBlock(QStringLiteral("Riz"), sized(12)).height(500);
    // Just wider than the longest word, so the text wraps into more than three lines.
    const qreal narrow = TextBlock(QStringLiteral("makalioka"), sized(12)).naturalWidth() + 2;
    EXPECT_GT(TextBlock(words, sized(12)).height(narrow), 3 * line);
    // maxLines of 2 caps the height at two lines however narrow the width, and it also cuts
    // explicit line breaks. A shorter text keeps its own height.
    EXPECT_EQ(TextBlock(words, twoLines).height(narrow), 2 * line);
    EXPECT_EQ(TextBlock(QStringLiteral("Riz"), twoLines).height(narrow), line);
    EXPECT_EQ(TextBlock(QStringLiteral("Riz\nHuile\nSel"), twoLines).height(500), 2 * line);
}

TEST(TextLayoutTest, ShrinksToFitOnlyWhenItMust)
{
    const TextBlock amount(QStringLiteral("1 250 000 000 Ar"), sized(20, true));
    const qreal natural = amount.naturalWidth();
    const qreal oneLine = amount.height(natural + 10);
    // With room to spare, the 20 pt size is kept.
    EXPECT_EQ(amount.fittedPointSize(natural + 10), 20);
    const qreal narrow = natural / 2;
    // At half the natural width, the fitted size drops to roughly half, between 8.5 and 10.5.
    EXPECT_LT(amount.fittedPointSize(narrow), 10.5);
    EXPECT_GT(amount.fittedPointSize(narrow), 8.5);
    // Still one line, and less tall.
    EXPECT_LT(amount.height(narrow), oneLine);
    // Set at the fitted size without shrinking, the text is no wider than the narrow width, within
    // rounding.
    const TextBlock shrunk(QStringLiteral("1 250 000 000 Ar"), sized(amount.fittedPointSize(narrow)));
    EXPECT_LE(shrunk.naturalWidth(), narrow + 0.01);
}

TEST(DocumentFontsTest, BundledFacesLoadAndMissingOnesDoNot)
{
    // Each bundled face loads under the same family name. A missing resource gives an empty result
    // that tests false.
    for (DocumentFace face : {DocumentFace::Regular, DocumentFace::Bold, DocumentFace::ExtraBold})
        EXPECT_EQ(loadDocumentFont(documentFontPath(face)), QStringLiteral("Plus Jakarta Sans"));
    EXPECT_FALSE(loadDocumentFont(QStringLiteral(":/assets/fonts/Missing.ttf")));
}

} // namespace
