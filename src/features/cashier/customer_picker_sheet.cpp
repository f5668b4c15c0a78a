#include "features/cashier/customer_picker_sheet.h"

#include "features/cashier/cashier_widgets.h"
#include "l10n/app_localizations.h"
#include "ui/app_icon.h"
#include "ui/app_icons.h"
#include "ui/bottom_sheet.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace korvi::cashier {

using namespace Qt::StringLiterals;

namespace {

constexpr int kMinimumQueryLength = 2;

QPushButton *customerRow(const data::Customer &customer)
{
    auto *row = new QPushButton;
    row->setObjectName(u"customer-row-"_s + customer.id);
    row->setCursor(Qt::PointingHandCursor);
    row->setAutoDefault(false);
    row->setStyleSheet(u"QPushButton { background: #FFFFFF; border: none; border-bottom: 1px solid #ECE9F2;"
                       " border-radius: 0; text-align: left; } QPushButton:hover { background: #F1ECFB; }"_s);
    auto *column = new QVBoxLayout(row);
    column->setContentsMargins(10, 8, 10, 8);
    column->setSpacing(1);
    column->addWidget(internal::styledLabel(customer.name, ui::AppText::po(600, 14)));
    if (customer.phone && !customer.phone->isEmpty())
        column->addWidget(internal::styledLabel(*customer.phone, ui::AppText::po(500, 12, ui::colors::mutedGrey)));
    for (QLabel *label : row->findChildren<QLabel *>())
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->setMinimumHeight(column->sizeHint().height());
    return row;
}

} // namespace

CustomerPickerSheet::CustomerPickerSheet(std::shared_ptr<core::LiveSource<QList<data::Customer>>> customers,
                                         QWidget *parent)
    : QWidget(parent)
    , m_customers(std::move(customers))
    , m_search(new QLineEdit)
    , m_rows(new QVBoxLayout)
{
    setObjectName(u"customer-picker"_s);
    setMinimumHeight(420);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(
        internal::styledLabel(l10n::AppLocalizations::of().customerPickerTitle(), ui::AppText::po(800, 18)));
    m_search->setObjectName(u"customer-picker-search"_s);
    m_search->setPlaceholderText(l10n::AppLocalizations::of().customerPickerHint());
    m_search->addAction(QIcon(ui::AppIcon::pixmap(QByteArray(ui::icons::search), 18, ui::colors::mutedGrey)),
                        QLineEdit::LeadingPosition);
    m_search->setMinimumHeight(44);
    m_search->setStyleSheet(u"QLineEdit { background: #FFFFFF; border: 1px solid #ECE9F2; border-radius: 12px;"
                            " padding: 0 8px; } QLineEdit:focus { border: 1.5px solid #6D28D9; }"_s);
    ui::AppText::po(500, 14).applyTo(m_search);
    column->addWidget(m_search);
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(0);
    column->addLayout(m_rows);
    column->addStretch(1);

    connect(m_search, &QLineEdit::textChanged, this, &CustomerPickerSheet::refresh);
    connect(m_customers.get(), &core::LiveSourceBase::changed, this, &CustomerPickerSheet::refresh);
    refresh();
    m_search->setFocus();
}

void CustomerPickerSheet::refresh()
{
    while (QLayoutItem *item = m_rows->takeAt(0)) {
        if (QWidget *old = item->widget()) {
            old->hide();
            old->deleteLater();
        }
        delete item;
    }
    m_listed.clear();
    const QString query = m_search->text().trimmed().toLower();
    const core::AsyncValue<QList<data::Customer>> &value = m_customers->value();
    if (query.size() < kMinimumQueryLength || !value.hasValue())
        return;
    for (const data::Customer &customer : value.value()) {
        if (!customer.name.toLower().contains(query))
            continue;
        m_listed.append(customer);
        QPushButton *row = customerRow(customer);
        connect(row, &QPushButton::clicked, this, [this, customer] { emit picked(customer); });
        m_rows->addWidget(row);
        if (m_listed.size() >= maxMatches)
            break;
    }
}

QFuture<std::optional<data::Customer>> pickCustomer(QWidget *screen,
                                                    std::shared_ptr<core::LiveSource<QList<data::Customer>>> customers)
{
    auto *content = new CustomerPickerSheet(std::move(customers));
    auto *sheet = new ui::BottomSheet(content, screen);
    QObject::connect(content, &CustomerPickerSheet::picked, sheet,
                     [sheet](const data::Customer &customer) { sheet->finish(QVariant::fromValue(customer)); });
    return sheet->present<data::Customer>();
}

} // namespace korvi::cashier
