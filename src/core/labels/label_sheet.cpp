/*
 * Builds an A4 sheet of identical framed labels, each a QR code of the code above the name and the
 * code, and prints or shares it. buildLabel makes one label block; buildLabelsDocument fits rows
 * and rows per page with LabelGridBlock::fitCount and spreads the copies over one grid block per
 * page. The theme's fonts are used when both load, Helvetica otherwise.
 */
#include "core/labels/label_sheet.h"

#include "core/document/blocks.h"
#include "core/document/document_fonts.h"
#include "core/document/file_name.h"
#include "core/labels/label_grid_block.h"
#include "core/qr/qr_block.h"

namespace korvi::core::labels {

namespace doc = korvi::core::document;

namespace {

constexpr QColor kLabelInk{0x14, 0x30, 0x2A};
constexpr QColor kLabelBorder{0xDC, 0xDB, 0xD5};
constexpr QColor kCodeText{0x8C, 0x8C, 0x86};

constexpr qreal kPageMargin = 24;
// Label width in points: with 10 pt padding on each side, 130 pt remain for the 96 pt QR code and
// the text.
constexpr qreal kLabelWidth = 150;
constexpr qreal kLabelGap = 12;
constexpr qreal kLabelPadding = 10;
constexpr qreal kBorderWidth = 0.8;
constexpr qreal kCornerRadius = 8;
constexpr qreal kQrSide = 96;
constexpr qreal kNameSize = 9;
constexpr qreal kCodeSize = 8;

} // namespace

std::optional<LabelTheme> loadLabelTheme(const QString &regularPath, const QString &boldPath)
{
    const std::optional<QString> regular = doc::loadDocumentFont(regularPath);
    const std::optional<QString> bold = doc::loadDocumentFont(boldPath);
    // Either face failing gives no theme, so the sheet never mixes the bundled faces with fallback
    // ones.
    if (!regular || !bold)
        return std::nullopt;
    return LabelTheme{*regular, *bold};
}

std::optional<LabelTheme> loadLabelTheme()
{
    // The bold face used is the ExtraBold file, which matches the weight set in labelFont.
    return loadLabelTheme(doc::documentFontPath(doc::DocumentFace::Regular),
                          doc::documentFontPath(doc::DocumentFace::ExtraBold));
}

QFont labelFont(const std::optional<LabelTheme> &theme, qreal size, bool bold)
{
    QFont font;
    if (theme) {
        font.setFamily(bold ? theme->boldFamily : theme->regularFamily);
        font.setWeight(bold ? QFont::ExtraBold : QFont::Normal);
    } else {
        // Without the theme, the sans-serif style hint lets Qt pick a substitute when Helvetica is
        // absent.
        font.setFamily(QStringLiteral("Helvetica"));
        font.setStyleHint(QFont::SansSerif);
        font.setWeight(bold ? QFont::Bold : QFont::Normal);
    }
    font.setPointSizeF(size);
    return font;
}

doc::BlockPtr buildLabel(const QString &code, const QString &name, const std::optional<LabelTheme> &theme)
{
    doc::TextStyle nameStyle{labelFont(theme, kNameSize, true), kLabelInk, Qt::AlignHCenter};
    // Limits the name to two lines; every copy is this one block, so they all share its height.
    nameStyle.maxLines = 2;
    const doc::TextStyle codeStyle{labelFont(theme, kCodeSize, false), kCodeText, Qt::AlignHCenter};
    const doc::BlockPtr content = doc::column({
        qr::qrCode(code, qr::QrLevel::Low, kQrSide, kLabelInk),
        doc::vspace(6),
        doc::text(name, nameStyle),
        doc::vspace(2),
        doc::text(code, codeStyle),
    });
    // The frame's line lies inside the box: the padding makes up the rest of the 10 pt.
    const qreal padding = kLabelPadding - kBorderWidth;
    // The frame is drawn with no fill.
    return doc::box(content, doc::BoxStyle{QPen(kLabelBorder, kBorderWidth), QBrush(Qt::NoBrush), kCornerRadius,
                                           QMarginsF(padding, padding, padding, padding)});
}

doc::Document buildLabelsDocument(const QString &code, int copies, const QString &name,
                                  const std::optional<LabelTheme> &theme)
{
    // A copy count below 1 still gives one label.
    const int count = qMax(copies, 1);
    const doc::PageFormat format = doc::PageFormat::a4Portrait(kPageMargin);
    const doc::BlockPtr label = buildLabel(code, name, theme);
    const int perRow = LabelGridBlock::fitCount(format.contentWidth(), kLabelWidth, kLabelGap);
    // The page height minus the top and bottom margins; the label is measured at its fixed width
    // to find the rows per page.
    const qreal contentHeight = format.size.height() - format.margins.top() - format.margins.bottom();
    // For example, 3 per row and 4 rows give 12 per page, and 30 copies give pages of 12, 12 and
    // 6.
    const int perPage = perRow * LabelGridBlock::fitCount(contentHeight, label->height(kLabelWidth), kLabelGap);
    // One block per page, each as tall as the rows it holds: every page starts its
    // rows at the top, with no gap carried over from the page before.
    QList<doc::BlockPtr> pages;
    for (int placed = 0; placed < count; placed += perPage)
        pages.append(std::make_shared<LabelGridBlock>(label, qMin(perPage, count - placed), perRow, kLabelWidth,
                                                      kLabelGap));
    return doc::Document(format, pages);
}

QByteArray buildLabelsPdf(const QString &code, int copies, const QString &name)
{
    // Loads the fonts on each call.
    return buildLabelsDocument(code, copies, name, loadLabelTheme()).toPdf();
}

QString labelsFileName(const QString &code)
{
    return QStringLiteral("etiquettes_") + doc::safeFileNamePart(code) + QStringLiteral(".pdf");
}

QString labelsFailedMessage()
{
    return QStringLiteral("Impression impossible. Réessaie.");
}

doc::OutputResult printLabels(doc::DocumentOutput &output, const QString &code, int copies, const QString &name)
{
    // Printing takes the Document itself, while sharing below takes the rendered PDF bytes; both
    // run under the same failure handling.
    return doc::runOutputAction("printing labels", [&] {
        return output.print(buildLabelsDocument(code, copies, name, loadLabelTheme()), labelsFileName(code));
    });
}

doc::OutputResult shareLabels(doc::DocumentOutput &output, const QString &code, int copies, const QString &name)
{
    return doc::runOutputAction("sharing labels", [&] {
        return output.share(buildLabelsPdf(code, copies, name), labelsFileName(code));
    });
}

} // namespace korvi::core::labels
