#pragma once

#include "core/document/block.h"
#include "core/document/document.h"

#include <QDateTime>
#include <QFont>
#include <QString>

#include <optional>

namespace korvi::core::receipt {

// The family of the heavy face the tickets print in, registered from `fontPath`; none
// when that file cannot be loaded as a font.
std::optional<QString> loadBoldPrintTheme(const QString &fontPath);
// The same, from the bundled Plus Jakarta Sans ExtraBold.
std::optional<QString> loadBoldPrintTheme();

// The look of the till tickets (sale receipt, payment receipt, cash report): an 80 mm
// roll, every text bold and black in one heavy face, so that it stays legible on a
// thermal printer.
class TicketStyle
{
public:
    // The bundled heavy face, or the default bold face when it cannot be loaded, so
    // that a ticket is always produced.
    static TicketStyle standard();
    // The given family, or the default bold face for none.
    explicit TicketStyle(std::optional<QString> family);

    const std::optional<QString> &family() const { return m_family; }
    QFont font(qreal size) const;

    // One text across the page, centred or at the left.
    document::BlockPtr centred(const QString &text, qreal size) const;
    document::BlockPtr left(const QString &text, qreal size) const;
    // A text of one line scaled down when it is wider than its place: a number or an
    // amount cut over two lines would read as two.
    document::BlockPtr fitted(const QString &text, qreal size, Qt::Alignment alignment) const;

    // Label and value of size 13 sharing the width in halves, the value at the right;
    // 2.5 pt above and below. Both wrap within their half.
    document::BlockPtr labelValue(const QString &label, const QString &value) const;
    // The same with an amount, kept on one line (scaled down when it must be).
    document::BlockPtr labelAmount(const QString &label, const QString &amount) const;
    // The main amount: the label (16) at its width, the value (20, on one line) at the
    // right of the rest, both sitting on the same bottom line.
    document::BlockPtr bigRow(const QString &label, const QString &value) const;
    // A line of a report: the label taking the room left and wrapping in it, the
    // value at its width on the right; 13 pt with 3 pt above and below, or 16 pt with
    // 4 pt when emphasised.
    document::BlockPtr reportLine(const QString &label, const QString &value, bool emphasised) const;
    // A solid black bar 1 pt high with 7 pt above and below.
    static document::BlockPtr rule();
    static document::BlockPtr space(qreal height);

    // The single roll page of a ticket holding `blocks` from top to bottom.
    static document::Document page(QList<document::BlockPtr> blocks);

private:
    document::BlockPtr textBlock(const QString &text, qreal size, Qt::Alignment alignment) const;
    document::BlockPtr halves(document::BlockPtr label, document::BlockPtr value) const;

    std::optional<QString> m_family;
};

// "05/03/2026 09:07": the local date and time printed on tickets.
QString formatTicketDateTime(const QDateTime &moment);

// "#00042": the receipt number padded with zeros to at least five digits.
QString formatReceiptNumber(qint64 number);

// The shop name at the head of a document: the settings row's name, or "Korvi+" when
// the shop has no settings row or its name is blank.
QString ticketShopName(const std::optional<QString> &settingsShopName);

} // namespace korvi::core::receipt
