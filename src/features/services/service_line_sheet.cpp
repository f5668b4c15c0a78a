/*
 * Builds the content of the sheet on which a ticket line is typed, and opens it as a bottom sheet.
 * The name comes first, then quantity and price side by side, with the quantity taking one share
 * of the width and the price two. A preview label and the save button follow. Every text change
 * calls refresh(), which updates the price error, the preview and the button. line() is the one
 * check of what can be saved, and both refresh() and save() use it. showServiceLineSheet wraps the
 * content in a ui::BottomSheet whose result is the ServiceLineResult emitted by saved().
 */
#include "features/services/service_line_sheet.h"

#include "core/format/ariary.h"
#include "core/format/quantity_format.h"
#include "core/numeric/value_bounds.h"
#include "core/sale/line_total.h"
#include "features/services/service_sheet_parts.h"
#include "ui/app_theme.h"
#include "ui/bottom_sheet.h"
#include "ui/number_field_check.h"
#include "ui/plain_widgets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace korvi::services {

using namespace Qt::StringLiterals;

ServiceLineSheet::ServiceLineSheet(const QString &initialName, std::optional<qint64> initialUnitPrice,
                                   qint64 initialQtyMilli, bool isEditing, QWidget *parent)
    : QWidget(parent)
    , m_preview(ui::styledLabel(QString(), ui::AppText::po(700, 14, ui::colors::brandViolet)))
    , m_save(ui::kindButton(isEditing ? u"Modifier la ligne"_s : u"Ajouter au ticket"_s, ui::buttonKind::primary))
{
    setObjectName(u"service-line-sheet"_s);
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 4, 0);
    column->setSpacing(8);
    column->addWidget(internal::sheetTitle(u"Ligne de prestation"_s, u"service-line-title"_s));
    column->addSpacing(4);
    m_name = internal::addField(column, u"Désignation"_s, u"service-line-name"_s);
    m_name->setText(initialName);

    auto *row = new QHBoxLayout;
    row->setSpacing(12);
    auto *qtyColumn = new QVBoxLayout;
    qtyColumn->setSpacing(8);
    m_qty = internal::addField(qtyColumn, u"Quantité"_s, u"service-line-qty"_s);
    m_qty->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    // The quantity is held in thousandths and shown through formatQty, so the default of 1000
    // stands for one unit.
    m_qty->setText(core::formatQty(initialQtyMilli));
    auto *priceColumn = new QVBoxLayout;
    priceColumn->setSpacing(8);
    m_price = internal::addField(priceColumn, u"Prix unitaire (Ar)"_s, u"service-line-price"_s);
    m_price->setInputMethodHints(Qt::ImhDigitsOnly);
    if (initialUnitPrice)
        m_price->setText(QString::number(*initialUnitPrice));
    m_priceError = ui::fieldErrorLabel(u"service-line-price-error"_s);
    priceColumn->addWidget(m_priceError);
    row->addLayout(qtyColumn, 1);
    row->addLayout(priceColumn, 2);
    column->addLayout(row);

    m_preview->setObjectName(u"service-line-preview"_s);
    m_preview->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Its room is kept while it is hidden, so that the sheet does not need to grow
    // (and scroll) once the fields read.
    QSizePolicy keepRoom = m_preview->sizePolicy();
    keepRoom.setRetainSizeWhenHidden(true);
    m_preview->setSizePolicy(keepRoom);
    // A single space rather than empty text gives the label a text line's height before the first
    // refresh decides whether it shows.
    m_preview->setText(u" "_s);
    column->addWidget(m_preview);
    internal::layOutSheet(this, body, m_save, u"service-line-save"_s);

    // All three boxes trigger refresh(): the button depends on the name, while the preview depends
    // only on quantity and price.
    for (QLineEdit *box : {m_name, m_qty, m_price})
        connect(box, &QLineEdit::textChanged, this, &ServiceLineSheet::refresh);
    connect(m_save, &QPushButton::clicked, this, &ServiceLineSheet::save);
    refresh();
    // Once the sheet shows: a box focused before that loses the focus to the window's first field.
    if (QLineEdit *first = initialName.isEmpty() ? m_name : !initialUnitPrice ? m_price : nullptr)
        QTimer::singleShot(0, first, [first] { first->setFocus(); });
}

std::optional<ServiceLineResult> ServiceLineSheet::line() const
{
    const QString name = m_name->text().trimmed();
    const std::optional<qint64> qty = core::parseQty(m_qty->text());
    const std::optional<qint64> price = ui::readAmount(m_price->text());
    // The quantity must lie between 1 thousandth and core::maxQuantityMilli, both ends included. A
    // price that does not read fails, and so does a name that is blank after trimming.
    if (name.isEmpty() || !qty || *qty < 1 || *qty > core::maxQuantityMilli || !price)
        return std::nullopt;
    return ServiceLineResult{name, *qty, *price};
}

void ServiceLineSheet::refresh()
{
    const std::optional<qint64> qty = core::parseQty(m_qty->text());
    const std::optional<qint64> price = ui::readAmount(m_price->text());
    ui::showFieldError(m_priceError, ui::optionalAmountFieldError(m_price->text()));
    // The preview needs only quantity and price. It can therefore show while the name is still
    // blank and the button stays disabled. It does not check the maximum quantity; line() does.
    const bool reads = qty && *qty >= 1 && price;
    m_preview->setVisible(reads);
    if (reads)
        m_preview->setText(core::formatQty(*qty) + u" × "_s + core::Ariary::format(*price) + u" = "_s
                           + core::Ariary::format(core::lineTotalFor(*qty, *price)));
    // Reuses line(), so the button's state and what save() emits follow the same rules.
    m_save->setEnabled(line().has_value());
}

void ServiceLineSheet::save()
{
    if (const std::optional<ServiceLineResult> result = line())
        emit saved(*result);
}

QFuture<std::optional<ServiceLineResult>> showServiceLineSheet(QWidget *context,
                                                               const std::optional<QString> &initialName,
                                                               std::optional<qint64> initialUnitPrice,
                                                               qint64 initialQtyMilli, bool isEditing)
{
    // A missing name becomes empty, so a free line opens with focus in the name box.
    auto *content = new ServiceLineSheet(initialName.value_or(QString()), initialUnitPrice, initialQtyMilli, isEditing);
    auto *sheet = new ui::BottomSheet(content, context);
    // The connection lives only as long as the sheet, and QVariant::fromValue relies on the
    // Q_DECLARE_METATYPE of ServiceLineResult.
    QObject::connect(content, &ServiceLineSheet::saved, sheet,
                     [sheet](const ServiceLineResult &result) { sheet->finish(QVariant::fromValue(result)); });
    return sheet->present<ServiceLineResult>();
}

} // namespace korvi::services
