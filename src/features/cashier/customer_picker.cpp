/*
 * Implements CustomerPicker: a tile for the chosen customer, or a search part that lists matches
 * from the shared live customer list through customersMatching, reads loyalty-card codes typed
 * into a dialog, and saves new customers through the repository. Every path that picks or clears a
 * customer goes through choose, which updates the view and then calls onChanged. The constructor
 * shows the starting customer the same way but does not call onChanged.
 */
#include "features/cashier/customer_picker.h"

#include "core/live/when_finished.h"
#include "core/loyalty/loyalty_card.h"
#include "data/repositories/customers/customers_repository.h"
#include "features/cashier/cashier_widgets.h"
#include "features/cashier/checkout_widgets.h"
#include "features/cashier/customer_picker_sheet.h"
#include "l10n/app_localizations.h"
#include "ui/app_colors.h"
#include "ui/app_icon.h"
#include "ui/app_icons.h"
#include "ui/app_theme.h"
#include "ui/required_fields.h"
#include "ui/snack_bar.h"
#include "ui/text_input_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace korvi::cashier {

using namespace Qt::StringLiterals;

namespace {

} // namespace

CustomerPicker::CustomerPicker(std::optional<data::Customer> customer,
                               std::shared_ptr<core::LiveSource<QList<data::Customer>>> customers,
                               std::shared_ptr<data::CustomersRepository> repository,
                               std::function<void(std::optional<data::Customer>)> onChanged, QWidget *parent)
    : QWidget(parent)
    , m_customers(std::move(customers))
    , m_repository(std::move(repository))
    , m_onChanged(std::move(onChanged))
{
    setObjectName(u"CustomerPicker"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);

    // The tile is visible only while a customer is chosen; its cross clears the choice through
    // choose(std::nullopt), which also reports none to onChanged.
    m_tile = new QWidget;
    m_tile->setObjectName(u"customer-picker-tile"_s);
    // A plain QWidget needs WA_StyledBackground to paint the background and border that its
    // stylesheet gives it.
    m_tile->setAttribute(Qt::WA_StyledBackground);
    m_tile->setStyleSheet(
        ui::colors::css(u"#customer-picker-tile { background: $lightViolet; border: 1.5px solid $brandViolet;"
                        " border-radius: 12px; }"_s));
    auto *tileRow = new QHBoxLayout(m_tile);
    tileRow->setContentsMargins(12, 8, 8, 8);
    auto *icon = new ui::AppIcon(QByteArray(ui::icons::person), 20, ui::colors::brandViolet);
    m_tileName = ui::styledLabel(QString(), ui::AppText::po(700, 14, ui::colors::brandViolet));
    m_tileName->setObjectName(u"customer-picker-name"_s);
    QPushButton *clear = internal::kindButton(QString(), "");
    clear->setObjectName(u"customer-picker-clear"_s);
    clear->setIcon(QIcon(ui::AppIcon::pixmap(QByteArray(ui::icons::close), 18, ui::colors::brandViolet)));
    clear->setFlat(true);
    connect(clear, &QPushButton::clicked, this, [this] { choose(std::nullopt); });
    tileRow->addWidget(icon);
    tileRow->addWidget(m_tileName, 1);
    tileRow->addWidget(clear);
    column->addWidget(m_tile);

    m_searchPart = buildSearch();
    column->addWidget(m_searchPart);
    m_message = internal::styledLabel(QString(), ui::AppText::po(600, 12, ui::colors::dangerRed), true);
    m_message->setObjectName(u"customer-picker-message"_s);
    m_message->hide();
    column->addWidget(m_message);

    // No first refresh is needed here: the search starts empty, and customersMatching lists
    // nothing under two characters.
    connect(m_customers.get(), &core::LiveSourceBase::changed, this, &CustomerPicker::refreshMatches);
    m_customer = std::move(customer);
    m_tileName->setText(m_customer ? m_customer->name : QString());
    m_tile->setVisible(m_customer.has_value());
    m_searchPart->setVisible(!m_customer);
}

QWidget *CustomerPicker::buildSearch()
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    auto *part = new QWidget;
    auto *column = new QVBoxLayout(part);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    // Each edit redraws the match rows; customersMatching trims and lower-cases the text, so ' Ma'
    // and 'ma' give the same list.
    m_search = internal::searchField(u"customer-picker-search"_s, texts.customerPickerHint());
    connect(m_search, &QLineEdit::textChanged, this, &CustomerPicker::refreshMatches);
    column->addWidget(m_search);
    m_rows = new QVBoxLayout;
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(0);
    column->addLayout(m_rows);

    auto *links = new QHBoxLayout;
    QPushButton *scan = internal::linkButton(texts.customerPickerScanCard(), u"customer-picker-scan"_s);
    connect(scan, &QPushButton::clicked, this, &CustomerPicker::scanCard);
    QPushButton *add = internal::linkButton(texts.customerPickerNew(), u"customer-picker-new"_s);
    links->addWidget(scan);
    links->addStretch(1);
    links->addWidget(add);
    column->addLayout(links);
    m_newForm = buildNewCustomerForm();
    m_newForm->hide();
    // The new-customer link toggles the form; opening it moves the focus to the name field, and
    // closing it leaves the typed values in place.
    connect(add, &QPushButton::clicked, this, [this] {
        m_newForm->setVisible(!m_newForm->isVisible());
        if (m_newForm->isVisible())
            m_newName->setFocus();
    });
    column->addWidget(m_newForm);
    return part;
}

QWidget *CustomerPicker::buildNewCustomerForm()
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    auto *form = new QWidget;
    auto *column = new QVBoxLayout(form);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    m_newName = internal::formField(u"customer-picker-new-name"_s, texts.customerPickerNameLabel());
    m_newPhone = internal::formField(u"customer-picker-new-phone"_s, texts.customerPickerPhoneLabel());
    m_newSave = internal::kindButton(texts.customerPickerSave(), ui::buttonKind::primary);
    m_newSave->setObjectName(u"customer-picker-new-save"_s);
    // Only the name field gates Save; the phone is optional, and createCustomer turns a blank
    // phone into none.
    ui::enableWhenFilled(m_newSave, {m_newName});
    connect(m_newSave, &QPushButton::clicked, this, &CustomerPicker::createCustomer);
    column->addWidget(m_newName);
    column->addWidget(m_newPhone);
    column->addWidget(m_newSave);
    return form;
}

void CustomerPicker::choose(std::optional<data::Customer> customer)
{
    m_customer = std::move(customer);
    m_message->hide();
    // Clearing a non-empty search emits textChanged, so refreshMatches runs and empties the rows
    // because the text falls under two characters.
    m_search->clear();
    m_newForm->hide();
    m_tileName->setText(m_customer ? m_customer->name : QString());
    m_tile->setVisible(m_customer.has_value());
    m_searchPart->setVisible(!m_customer);
    // An empty onChanged is skipped. It is called last, so the widget already shows the new choice
    // when the callback runs.
    if (m_onChanged)
        m_onChanged(m_customer);
}

void CustomerPicker::refreshMatches()
{
    // The old rows are deleted later, because the clicked row may be the one running choose, which
    // clears the search and triggers this redraw.
    clearRows(m_rows);
    const core::AsyncValue<QList<data::Customer>> &value = m_customers->value();
    // Nothing is listed while the live list has no value yet. Otherwise at most maxMatches appear,
    // in list order: typing 'an' with six names containing it lists the first five.
    m_listed = value.hasValue() ? customersMatching(value.value(), m_search->text(), maxMatches) : QList<data::Customer>();
    for (const data::Customer &candidate : std::as_const(m_listed)) {
        QPushButton *row = internal::rowButton(
            u"customer-match-"_s + candidate.id,
            ui::colors::css(
                u"QPushButton { background: $white; border: none; border-bottom: 1px solid $line; border-radius: 0;"
                " text-align: left; } QPushButton:hover { background: $paleViolet; }"_s));
        auto *line = new QHBoxLayout(row);
        line->setContentsMargins(10, 8, 10, 8);
        line->addWidget(ui::styledLabel(candidate.name, ui::AppText::po(600, 14)), 1);
        if (candidate.phone && !candidate.phone->isEmpty())
            line->addWidget(ui::styledLabel(*candidate.phone, ui::AppText::po(500, 12, ui::colors::mutedGrey)));
        internal::fitRowButton(row);
        // The lambda holds its own copy of the candidate, so the click passes the right customer
        // even after m_listed is replaced.
        connect(row, &QPushButton::clicked, this, [this, candidate] { choose(candidate); });
        m_rows->addWidget(row);
    }
}

void CustomerPicker::scanCard()
{
    // A USB scanner types the card's code like a keyboard and ends it with Enter.
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    const auto typed = ui::TextInputDialog::ask(
        this, {.title = texts.customerPickerScanCard(), .placeholder = texts.customerPickerScanHint()});
    core::whenFinished(typed, this, [this](QFuture<std::optional<QString>> done) {
        const std::optional<QString> code = done.result();
        if (code)
            takeCardCode(*code);
    });
}

void CustomerPicker::takeCardCode(const QString &code)
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    const core::AsyncValue<QList<data::Customer>> &value = m_customers->value();
    // Without a loaded customer list the code cannot be checked, so the lookup-failed message is
    // shown instead of the unknown-card one.
    if (!value.hasValue()) {
        m_message->setText(texts.customerPickerLookupFailed());
        m_message->show();
        return;
    }
    // A code that loyaltyCardCustomerId does not accept gives none; then no customer can match,
    // and the unknown-card message follows the loop.
    const std::optional<QString> id = core::loyaltyCardCustomerId(code);
    // The whole live list is searched, not only the listed matches, so a card works with an empty
    // search field.
    for (const data::Customer &candidate : value.value()) {
        if (id && candidate.id == *id) {
            choose(candidate);
            return;
        }
    }
    m_message->setText(texts.customerPickerUnknownCard());
    m_message->show();
}

void CustomerPicker::createCustomer()
{
    const QString name = m_newName->text().trimmed();
    const QString phone = m_newPhone->text().trimmed();
    if (name.isEmpty() || !m_repository)
        return;
    // Save is disabled while the request runs, so a second click cannot create the same customer
    // twice.
    m_newSave->setEnabled(false);
    const auto created =
        m_repository->createCustomer(name, phone.isEmpty() ? std::nullopt : std::optional<QString>(phone));
    core::whenFinished(created, this, [this](QFuture<data::Customer> done) {
        // Save is re-enabled from the current name text, since the user may have edited the field
        // while waiting.
        m_newSave->setEnabled(!m_newName->text().trimmed().isEmpty());
        try {
            // result() rethrows a failure of the request; the snack bar then shows the user
            // message, and the typed name and phone stay for another try.
            const data::Customer customer = done.result();
            m_newName->clear();
            m_newPhone->clear();
            choose(customer);
        } catch (...) {
            ui::SnackBar::showMessage(this, internal::failureMessage(std::current_exception()));
        }
    });
}

} // namespace korvi::cashier
