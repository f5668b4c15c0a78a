#pragma once

#include "core/document/block.h"
#include "core/document/page_format.h"

#include <QByteArray>
#include <QString>

#include <functional>

class QPagedPaintDevice;

namespace korvi::core::document {

// A header or footer, built for each page from its number (from 1) and the number of
// pages ("2 / 3").
using PageBand = std::function<BlockPtr(int page, int pageCount)>;

// Blocks flowed onto pages of one format. On a roll the single page is as tall as
// its content; on fixed pages a block that does not fit moves to the next page, and a
// table is cut between rows with its header repeated.
class Document
{
public:
    Document(PageFormat format, QList<BlockPtr> body);

    void setHeader(PageBand header) { m_header = std::move(header); }
    void setFooter(PageBand footer) { m_footer = std::move(footer); }
    // The title kept in the PDF's information; none by default.
    void setTitle(const QString &title) { m_title = title; }

    const PageFormat &format() const { return m_format; }

    // The size in points of each page, in order.
    QList<QSizeF> pageSizes() const;

    // Paints every page on `device` (a PDF writer or a printer), giving the device each
    // page's size before painting it. The layout is in points whatever the device's
    // resolution. Throws std::runtime_error when the device cannot be painted on.
    void paint(QPagedPaintDevice &device) const;

    // The PDF file of the document, its fonts embedded.
    QByteArray toPdf() const;

private:
    struct Placement
    {
        BlockPtr block;
        qreal y = 0;
        qreal height = 0;
    };
    struct PagePlan
    {
        QSizeF size;
        BlockPtr header;
        BlockPtr footer;
        QList<Placement> body;
    };

    QList<PagePlan> layOut() const;
    QList<PagePlan> layOutFor(int pageCount) const;
    void paintPage(QPainter &painter, const PagePlan &page) const;

    PageFormat m_format;
    QList<BlockPtr> m_body;
    PageBand m_header;
    PageBand m_footer;
    QString m_title;
};

} // namespace korvi::core::document
