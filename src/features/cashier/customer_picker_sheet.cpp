/*
 * Implements the customer sheet's content and the matching rule that CustomerPicker shares. The
 * sheet redraws its rows through refresh on each edit and each change of the live list, and emits
 * picked when a row is clicked. pickCustomer wraps the content in a BottomSheet that finishes with
 * the picked customer.
 */
#include "features/cashier/customer_picker_sheet.h"

#include "features/cashier/cashier_widgets.h"
#include "l10n/app_localizations.h"
#include "ui/app_colors.h"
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
    QPushButton *row = internal::rowButton(
        u"customer-row-"_s + customer.id,
        ui::colors::css(u"QPushButton { background: $white; border: none; border-bottom: 1px solid $line;"
                        " border-radius: 0; text-align: left; } QPushButton:hover { background: $paleViolet; }"_s));
    auto *column = new QVBoxLayout(row);
    column->setContentsMargins(10, 8, 10, 8);
    column->setSpacing(1);
    column->addWidget(ui::styledLabel(customer.name, ui::AppText::po(600, 14)));
    if (customer.phone && !customer.phone->isEmpty())
        column->addWidget(ui::styledLabel(*customer.phone, ui::AppText::po(500, 12, ui::colors::mutedGrey)));
    internal::fitRowButton(row);
    return row;
}

} // namespace

CustomerPickerSheet::CustomerPickerSheet(std::shared_ptr<core::LiveSource<QList<data::Customer>>> customers,
                                         QWidget *parent)
    : QWidget(parent)
    , m_customers(std::move(customers))
    , m_search(internal::searchField(u"customer-picker-search"_s, l10n::AppLocalizations::of().customerPickerHint()))
    , m_rows(new QVBoxLayout)
{
    setObjectName(u"customer-picker"_s);
    setMinimumHeight(420);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(ui::styledLabel(l10n::AppLocalizations::of().customerPickerTitle(), ui::AppText::po(800, 18)));
    column->addWidget(m_search);
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(0);
    column->addLayout(m_rows);
    column->addStretch(1);

    connect(m_search, &QLineEdit::textChanged, this, &CustomerPickerSheet::refresh);
    connect(m_customers.get(), &core::LiveSourceBase::changed, this, &CustomerPickerSheet::refresh);
    refresh();
    // The focus goes to the search field so the cashier can start typing a name at once.
    m_search->setFocus();
}

QList<data::Customer> customersMatching(const QList<data::Customer> &customers, const QString &typed, qsizetype most)
{
    QList<data::Customer> found;
    const QString query = typed.trimmed().toLower();
    // Example: ' a ' trims to 'a', a single character, so nothing is found; 'ma' matches names
    // such as 'Emma' or 'Maria'.
    if (query.size() < kMinimumQueryLength)
        return found;
    for (const data::Customer &customer : customers) {
        // The limit is checked before each test, so a most of zero or less returns an empty list,
        // and the loop stops as soon as most matches are in.
        if (found.size() >= most)
            break;
        if (customer.name.toLower().contains(query))
            found.append(customer);
    }
    return found;
}

void clearRows(QVBoxLayout *rows)
{
    // Each widget is hidden at once so it leaves the screen now; the layout item is deleted right
    // away, while the widget waits for the event loop.
    while (QLayoutItem *item = rows->takeAt(0)) {
        if (QWidget *old = item->widget()) {
            old->hide();
            old->deleteLater();
        }
        delete item;
    }
}

void CustomerPickerSheet::refresh()
{
    clearRows(m_rows);
    const core::AsyncValue<QList<data::Customer>> &value = m_customers->value();
    m_listed = value.hasValue() ? customersMatching(value.value(), m_search->text(), maxMatches) : QList<data::Customer>();
    for (const data::Customer &customer : std::as_const(m_listed)) {
        QPushButton *row = customerRow(customer);
        // A click only emits picked; the rows stay as they are, and closing is left to the
        // listener, as pickCustomer does.
        connect(row, &QPushButton::clicked, this, [this, customer] { emit picked(customer); });
        m_rows->addWidget(row);
    }
}

QFuture<std::optional<data::Customer>> pickCustomer(QWidget *screen,
                                                    std::shared_ptr<core::LiveSource<QList<data::Customer>>> customers)
{
    auto *content = new CustomerPickerSheet(std::move(customers));
    auto *sheet = new ui::BottomSheet(content, screen);
    // The sheet is the connection's context, so this handler runs only while the sheet exists; the
    // customer reaches finish wrapped in a QVariant.
    QObject::connect(content, &CustomerPickerSheet::picked, sheet,
                     [sheet](const data::Customer &customer) { sheet->finish(QVariant::fromValue(customer)); });
    return sheet->present<data::Customer>();
}

} // namespace korvi::cashier
