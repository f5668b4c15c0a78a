/*
 * Puts a CustomerPicker with no customer under a title as a sheet's content, and turns its choices
 * into a future. The picker's callback emits picked() only for an actual customer. pickCustomer()
 * connects picked() to the bottom sheet's finish(), so the first choice closes the sheet with that
 * customer.
 */
#include "features/common/customer_picker_sheet.h"

#include "features/common/customer_picker.h"
#include "l10n/app_localizations.h"
#include "ui/app_text.h"
#include "ui/bottom_sheet.h"

#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace korvi::common {

using namespace Qt::StringLiterals;

CustomerPickerSheet::CustomerPickerSheet(std::shared_ptr<core::LiveSource<QList<data::Customer>>> customers,
                                         std::shared_ptr<data::CustomersRepository> repository, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"customer-picker-sheet"_s);
    setMinimumHeight(360);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(ui::styledLabel(l10n::AppLocalizations::of().customerPickerTitle(), ui::AppText::po(800, 18)));
    m_picker = new CustomerPicker(std::nullopt, std::move(customers), std::move(repository),
                                  [this](std::optional<data::Customer> chosen) {
                                      if (chosen)
                                          emit picked(*chosen);
                                  });
    column->addWidget(m_picker);
    column->addStretch(1);
    // Focus is set on a later turn of the event loop, once the sheet is shown. The field is the
    // timer's context, so the call is dropped if the field is deleted first.
    QTimer::singleShot(0, m_picker->searchField(), [search = m_picker->searchField()] { search->setFocus(); });
}

QFuture<std::optional<data::Customer>> pickCustomer(QWidget *screen,
                                                    std::shared_ptr<core::LiveSource<QList<data::Customer>>> customers,
                                                    std::shared_ptr<data::CustomersRepository> repository)
{
    auto *content = new CustomerPickerSheet(std::move(customers), std::move(repository));
    auto *sheet = new ui::BottomSheet(content, screen);
    QObject::connect(content, &CustomerPickerSheet::picked, sheet,
                     [sheet](const data::Customer &customer) { sheet->finish(QVariant::fromValue(customer)); });
    return sheet->present<data::Customer>();
}

} // namespace korvi::common
