#include "core/document/document.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

#include <cmath>
#include <stdexcept>

namespace korvi::core::document {

namespace {

// A page layout of exactly `size` points with no margins of its own: the document
// keeps its margins in its layout.
QPageLayout exactPageLayout(const QSizeF &size)
{
    const bool landscape = size.width() > size.height();
    const QSizeF portrait = landscape ? size.transposed() : size;
    return QPageLayout(QPageSize(portrait, QPageSize::Point, QString(), QPageSize::ExactMatch),
                       landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF());
}

// Rounding of page coordinates: a block that ends within this of the bottom fits.
constexpr qreal kFitTolerance = 0.01;

// The page count can change the footer and so the room on each page; a few passes
// settle it.
constexpr int kMaxLayoutPasses = 4;

} // namespace

Document::Document(PageFormat format, QList<BlockPtr> body)
    : m_format(std::move(format))
    , m_body(std::move(body))
{
}

QList<Document::PagePlan> Document::layOut() const
{
    int pageCount = 1;
    QList<PagePlan> pages;
    for (int pass = 0; pass < kMaxLayoutPasses; ++pass) {
        pages = layOutFor(pageCount);
        if (pages.size() == pageCount)
            break;
        pageCount = int(pages.size());
    }
    return pages;
}

QList<Document::PagePlan> Document::layOutFor(int pageCount) const
{
    const qreal width = m_format.contentWidth();
    const QMarginsF &margins = m_format.margins;
    QList<PagePlan> pages;
    qreal top = 0;
    qreal bottom = 0;
    qreal y = 0;

    const auto startPage = [&] {
        const int number = int(pages.size()) + 1;
        PagePlan page;
        page.size = m_format.size;
        page.header = m_header ? m_header(number, pageCount) : nullptr;
        page.footer = m_footer ? m_footer(number, pageCount) : nullptr;
        top = margins.top() + (page.header ? page.header->height(width) : 0);
        bottom = m_format.size.height() - margins.bottom() - (page.footer ? page.footer->height(width) : 0);
        y = top;
        pages.append(page);
    };
    // A block always fits an empty page, even one too small for it.
    const auto fits = [&](qreal height) {
        return m_format.roll || y <= top || y + height <= bottom + kFitTolerance;
    };
    const auto place = [&](const BlockPtr &block, qreal height) {
        pages.last().body.append(Placement{block, y, height});
        y += height;
    };

    startPage();
    for (const BlockPtr &block : m_body) {
        const std::optional<PageBreaks> breaks = block->pageBreaks();
        if (!breaks) {
            const qreal height = block->height(width);
            if (!fits(height))
                startPage();
            place(block, height);
            continue;
        }
        const qreal headerHeight = breaks->header ? breaks->header->height(width) : 0;
        bool first = true;
        for (const BlockPtr &part : breaks->parts) {
            const qreal height = part->height(width);
            // The header stays with the first part; later pages start with it again.
            if (!fits(first ? headerHeight + height : height)) {
                startPage();
                if (!first && breaks->header)
                    place(breaks->header, headerHeight);
            }
            if (first && breaks->header)
                place(breaks->header, headerHeight);
            place(part, height);
            first = false;
        }
        if (first && breaks->header) {
            if (!fits(headerHeight))
                startPage();
            place(breaks->header, headerHeight);
        }
    }

    if (m_format.roll) {
        PagePlan &page = pages.last();
        const qreal footer = page.footer ? page.footer->height(width) : 0;
        page.size.setHeight(std::ceil(y + footer + margins.bottom()));
    }
    return pages;
}

QList<QSizeF> Document::pageSizes() const
{
    QList<QSizeF> sizes;
    for (const PagePlan &page : layOut())
        sizes.append(page.size);
    return sizes;
}

void Document::paintPage(QPainter &painter, const PagePlan &page) const
{
    const QMarginsF &margins = m_format.margins;
    const qreal width = m_format.contentWidth();
    if (page.header)
        page.header->paint(painter, QRectF(margins.left(), margins.top(), width, page.header->height(width)));
    qreal end = margins.top();
    for (const Placement &placement : page.body) {
        placement.block->paint(painter, QRectF(margins.left(), placement.y, width, placement.height));
        end = placement.y + placement.height;
    }
    if (page.footer) {
        const qreal height = page.footer->height(width);
        const qreal y = m_format.roll ? end : page.size.height() - margins.bottom() - height;
        page.footer->paint(painter, QRectF(margins.left(), y, width, height));
    }
}

void Document::paint(QPagedPaintDevice &device) const
{
    const QList<PagePlan> pages = layOut();
    QPainter painter;
    for (qsizetype i = 0; i < pages.size(); ++i) {
        // A printer may refuse a size it has no paper for; it then prints on its own.
        device.setPageLayout(exactPageLayout(pages.at(i).size));
        if (i == 0) {
            if (!painter.begin(&device))
                throw std::runtime_error("the document cannot be painted on this device");
        } else if (!device.newPage()) {
            throw std::runtime_error("the device refused a new page");
        }
        painter.save();
        painter.scale(device.logicalDpiX() / 72.0, device.logicalDpiY() / 72.0);
        paintPage(painter, pages.at(i));
        painter.restore();
    }
    painter.end();
}

QByteArray Document::toPdf() const
{
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        // One device unit per point: the layout's own unit.
        writer.setResolution(72);
        writer.setCreator(QStringLiteral("Korvi+"));
        writer.setTitle(m_title);
        paint(writer);
    }
    return pdf;
}

} // namespace korvi::core::document
