/*
 * Draws the loyalty card as a page-sized canvas of placed blocks. LoyaltyCardTheme turns the
 * loaded regular and bold families into fonts. CardText uses those fonts to shrink each one-line
 * text into its place. panel, walletTile and qrFrame build the fixed shapes.
 * buildLoyaltyCardDocument puts everything at fixed point coordinates, moving the holder lines
 * when a tier badge needs room. buildLoyaltyCardPdf loads the bundled faces and renders the
 * result.
 */
#include "core/labels/loyalty_card_pdf.h"

#include "core/document/blocks.h"
#include "core/document/document_fonts.h"
#include "core/document/file_name.h"
#include "core/labels/canvas_block.h"
#include "core/labels/wallet_icon_block.h"
#include "core/loyalty/loyalty_card.h"
#include "core/qr/qr_block.h"

#include <QLinearGradient>

#include <stdexcept>

namespace korvi::core::labels {

namespace doc = korvi::core::document;

namespace {

constexpr QColor kNight{0x19, 0x1B, 0x26};
constexpr QColor kDusk{0x39, 0x34, 0x49};
constexpr QColor kAccent{0xFF, 0x97, 0x5D};
constexpr QColor kPaleLilac{0xD8, 0xD7, 0xE2};
constexpr QColor kBadgeBrown{0x47, 0x3A, 0x38};
constexpr QColor kBadgeText{0xFF, 0xBE, 0x99};
constexpr QColor kFrameGrey{0xE1, 0xE5, 0xEC};
constexpr QColor kCaptionSlate{0x60, 0x68, 0x79};

// Room for a line of text that must not wrap.
constexpr qreal kUnbounded = 1.0e6;

// One line of text in `box`: blanks folded, scaled down (never up) until it fits
// both the width and the height of the box.
struct CardText
{
    // Held by reference, so the functor must not outlive the theme; here it lives only inside
    // buildLoyaltyCardDocument.
    const LoyaltyCardTheme &theme;

    doc::BlockPtr operator()(const QString &text, qreal size, const QColor &color, bool strong, const QSizeF &box,
                             Qt::Alignment alignment = Qt::AlignLeft) const
    {
        const QString line = text.simplified();
        const doc::TextBlock natural(line, doc::TextStyle{theme.font(size, strong), color});
        const qreal width = natural.naturalWidth();
        const qreal height = natural.height(kUnbounded);
        // Example: natural size 200 × 14 in a 100 × 12 box gives 0.5 from the width, and 14 × 0.5
        // = 7 fits, so 0.5 stays; a text that already fits keeps 1.
        qreal scale = 1;
        // The positive checks keep an empty line, whose width or height is 0, from dividing by
        // zero.
        if (width > box.width() && width > 0)
            scale = box.width() / width;
        // Only taken when the height still overflows, and then box.height() / height is below the
        // current scale, so the smaller factor wins.
        if (height * scale > box.height() && height > 0)
            scale = box.height() / height;
        // Shrinking to the width once more absorbs what the advances do not scale exactly.
        return doc::text(line, doc::TextStyle{theme.font(size * scale, strong), color, alignment, true});
    }
};

doc::BlockPtr panel()
{
    QLinearGradient gradient(0, 0, 1, 1);
    // In object mode the (0,0)–(1,1) line runs corner to corner of whatever rectangle the box
    // fills, so the diagonal follows the panel's placed size.
    gradient.setCoordinateMode(QGradient::ObjectMode);
    gradient.setColorAt(0, kNight);
    gradient.setColorAt(1, kDusk);
    // The spacer's 114 pt gives the box the same height as the panel's 145 × 114 place.
    return doc::box(doc::vspace(114), doc::BoxStyle{QPen(Qt::NoPen), QBrush(gradient), 10, {}});
}

doc::BlockPtr walletTile()
{
    // The 12 pt icon plus 4 pt on each side makes the 20 × 20 tile it is placed in.
    return doc::box(std::make_shared<WalletIconBlock>(kNight, 1.1),
                    doc::BoxStyle{QPen(Qt::NoPen), QBrush(kAccent), 5, QMarginsF(4, 4, 4, 4)});
}

doc::BlockPtr qrFrame(const QString &code)
{
    constexpr qreal side = 77;
    constexpr qreal padding = 8;
    // The frame's line lies inside the box: the padding makes up the rest.
    constexpr qreal border = 0.7;
    constexpr qreal inner = padding - border;
    // 77 − 2 × 8 leaves a 61 pt symbol; the 7.3 pt margins plus the 0.7 pt line make up the 8 pt
    // on each side, so the frame is exactly 77 pt.
    return doc::box(qr::qrCode(code, qr::QrLevel::Low, side - 2 * padding, Qt::black),
                    doc::BoxStyle{QPen(kFrameGrey, border), QBrush(Qt::white), 7, QMarginsF(inner, inner, inner, inner)});
}

} // namespace

LoyaltyCardTheme::LoyaltyCardTheme(QString regular, QString bold)
    : m_regular(std::move(regular))
    , m_bold(std::move(bold))
{
}

// The regular face is loaded first; when it fails, the bold file is not tried.
LoyaltyCardTheme LoyaltyCardTheme::load(const QString &regularPath, const QString &boldPath)
{
    const std::optional<QString> regular = doc::loadDocumentFont(regularPath);
    if (!regular)
        throw std::runtime_error(QString(u"cannot load the font " + regularPath).toStdString());
    const std::optional<QString> bold = doc::loadDocumentFont(boldPath);
    if (!bold)
        throw std::runtime_error(QString(u"cannot load the font " + boldPath).toStdString());
    return LoyaltyCardTheme(*regular, *bold);
}

LoyaltyCardTheme LoyaltyCardTheme::load()
{
    return load(doc::documentFontPath(doc::DocumentFace::Regular), doc::documentFontPath(doc::DocumentFace::Bold));
}

QFont LoyaltyCardTheme::font(qreal size, bool strong) const
{
    QFont font(strong ? m_bold : m_regular);
    // The weight matches the chosen face, so both strengths keep their own weight.
    font.setWeight(strong ? QFont::Bold : QFont::Normal);
    font.setPointSizeF(size);
    return font;
}

doc::Document buildLoyaltyCardDocument(const LoyaltyCardInputs &in, const LoyaltyCardTheme &theme)
{
    const CardText text{theme};
    const QString code = loyaltyCardCode(in.customerId);
    const bool tiered = in.tier.has_value();
    // With a badge, the holder lines move up 17 pt: the name then spans 61–87 and leaves 94–109
    // for the badge, inside the panel that ends at 119.
    const qreal holderTop = tiered ? 48 : 65;
    const qreal nameTop = tiered ? 61 : 78;

    QList<Placed> elements{
        {QRectF(5, 5, 145, 114), panel()},
        {QRectF(14, 16, 20, 20), walletTile()},
        {QRectF(40, 15, 100, 12), text(in.shopName, 10.5, Qt::white, true, {100, 12}), true},
        {QRectF(40, 28, 100, 8), text(QStringLiteral("Carte de fidélité"), 6.7, kPaleLilac, false, {100, 8}), true},
        {QRectF(15, holderTop, 118, 9), text(QStringLiteral("TITULAIRE"), 6.2, kPaleLilac, true, {118, 9}), true},
        {QRectF(14, nameTop, 125, 26), text(in.customerName, 17, Qt::white, true, {125, 26}), true},
    };
    if (tiered) {
        constexpr qreal boxWidth = 124;
        constexpr qreal boxHeight = 15;
        const QMarginsF padding(6, 2, 6, 2);
        const doc::BlockPtr label = text(*in.tier, 7.2, kBadgeText, true,
                                         {boxWidth - padding.left() - padding.right(),
                                          boxHeight - padding.top() - padding.bottom()});
        const doc::BlockPtr badge = doc::box(label, doc::BoxStyle{QPen(Qt::NoPen), QBrush(kBadgeBrown), 8, padding});
        // The badge is as wide as its text, from the left of its place.
        const qreal width = qMin(badge->naturalWidth(), boxWidth);
        elements.append({QRectF(14, 94, width, boxHeight), badge, true});
    }
    // The right column holds the 77 pt QR frame at x 165, with the caption centred under it across
    // 159–249. The hairline at y 125 separates the reference and brand line below.
    elements << Placed{QRectF(165, 11, 77, 77), qrFrame(code)}
             << Placed{QRectF(159, 94, 90, 12),
                       text(QStringLiteral("Présentez ce code en caisse"), 7, kCaptionSlate, true, {90, 12},
                            Qt::AlignHCenter),
                       true}
             << Placed{QRectF(12, 125, 231, 0.65), doc::box(doc::vspace(0.65), {QPen(Qt::NoPen), QBrush(kFrameGrey), 0, {}})}
             << Placed{QRectF(13, 129, 130, 8), text(QStringLiteral("Référence"), 6.1, kCaptionSlate, false, {130, 8}), true}
             << Placed{QRectF(13, 139, 183, 9), text(code, 7.6, kNight, false, {183, 9}), true}
             << Placed{QRectF(214, 135, 31, 12), text(QStringLiteral("Korvi+"), 8.8, kNight, true, {31, 12}), true};

    const QSizeF page(doc::pointsFromMm(90), doc::pointsFromMm(55));
    // No page margins: the placed coordinates are measured from the page corner, on a white box
    // the size of the page.
    doc::Document card(doc::PageFormat{page, QMarginsF(), false},
                       {doc::box(std::make_shared<CanvasBlock>(page, elements),
                                 doc::BoxStyle{QPen(Qt::NoPen), QBrush(Qt::white), 0, {}})});
    card.setTitle(QStringLiteral("Carte de fidélité"));
    return card;
}

QByteArray buildLoyaltyCardPdf(const LoyaltyCardInputs &inputs)
{
    // Both the font loading and the QR encoding can throw here; nothing is caught.
    return buildLoyaltyCardDocument(inputs, LoyaltyCardTheme::load()).toPdf();
}

QString loyaltyCardFileName(const QString &customerId)
{
    return QStringLiteral("carte-fidelite-") + doc::safeFileNamePart(customerId) + QStringLiteral(".pdf");
}

} // namespace korvi::core::labels
