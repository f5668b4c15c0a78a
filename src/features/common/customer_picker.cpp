/*
 * Builds the inline customer chooser of a sale and keeps its widgets in step with three inputs:
 * the chosen customer, the live customer list and the search text. showState() rebuilds the tile,
 * shows or hides the search part, links and form, and then calls refreshMatches(), which redraws
 * the rows from the live list. The search field's event filter moves the highlight and picks a
 * customer. Each choice, whether clicked, scanned, created through the repository or cleared, goes
 * out through report() to the owner's callback. The shown customer changes only when the owner
 * calls setCustomer().
 */
#include "features/common/customer_picker.h"

#include "core/live/when_finished.h"
#include "core/loyalty/loyalty_card.h"
#include "data/repositories/customers/customers_repository.h"
#include "features/common/customer_search.h"
#include "features/common/form_widgets.h"
#include "features/common/selected_customer_tile.h"
#include "l10n/app_localizations.h"
#include "ui/app_colors.h"
#include "ui/app_icon.h"
#include "ui/app_icons.h"
#include "ui/app_text.h"
#include "ui/app_theme.h"
#include "ui/field_input.h"
#include "ui/screen_action.h"
#include "ui/text_input_dialog.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace korvi::common {

using namespace Qt::StringLiterals;

namespace {

// The look of a listed customer; the highlighted one, which Enter in the search picks,
// on a light violet ground with a violet bar at its start.
void styleMatchRow(QPushButton *row, bool highlighted)
{
    // The whole style sheet is replaced each time, so calling this again is enough to restyle a
    // row.
    row->setProperty("highlighted", highlighted);
    row->setStyleSheet(
        highlighted ? ui::colors::css(u"QPushButton { background: $lightViolet; border: none; border-left: 3px solid"
                                      " $brandViolet; border-bottom: 1px solid $line; border-radius: 0;"
                                      " text-align: left; }"_s)
                    : ui::colors::css(u"QPushButton { background: $white; border: none; border-bottom: 1px solid $line;"
                                      " border-radius: 0; text-align: left; } QPushButton:hover { background:"
                                      " $paleViolet; }"_s));
}

QPushButton *matchRow(const data::Customer &customer, bool highlighted)
{
    auto *row = new QPushButton;
    // Each row is named after its customer's id, so an id of 42 gives customer-match-42.
    row->setObjectName(u"customer-match-"_s + customer.id);
    row->setCursor(Qt::PointingHandCursor);
    styleMatchRow(row, highlighted);
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(12, 8, 12, 8);
    QLabel *name = ui::styledLabel(customer.name, ui::AppText::po(600, 14));
    // The labels let clicks through, so a click anywhere on the row reaches the button.
    name->setAttribute(Qt::WA_TransparentForMouseEvents);
    line->addWidget(name, 1);
    // The phone is shown only when one is known and not empty.
    if (customer.phone && !customer.phone->isEmpty()) {
        QLabel *phone = ui::styledLabel(*customer.phone, ui::AppText::po(500, 12, ui::colors::mutedGrey));
        phone->setAttribute(Qt::WA_TransparentForMouseEvents);
        line->addWidget(phone);
    }
    // The row is given at least the height its inner layout asks for, which is the name line plus
    // its 8-pixel margins above and below.
    row->setMinimumHeight(row->layout()->sizeHint().height());
    return row;
}

// Removes the rows of a list drawn again (deleted later: a click may be running in one).
void clearRows(QVBoxLayout *rows)
{
    // takeAt(0) empties the layout from the front until it returns null. Each old row is hidden at
    // once because deleteLater frees it only when control returns to the event loop.
    while (QLayoutItem *item = rows->takeAt(0)) {
        if (QWidget *old = item->widget()) {
            old->hide();
            old->deleteLater();
        }
        delete item;
    }
}

} // namespace

CustomerPicker::CustomerPicker(std::optional<data::Customer> customer,
                               std::shared_ptr<core::LiveSource<QList<data::Customer>>> customers,
                               std::shared_ptr<data::CustomersRepository> repository,
                               std::function<void(std::optional<data::Customer>)> onChanged, QWidget *parent)
    : QWidget(parent)
    , m_customers(std::move(customers))
    , m_repository(std::move(repository))
    , m_onChanged(std::move(onChanged))
    , m_customer(std::move(customer))
{
    setObjectName(u"CustomerPicker"_s);
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(6);
    // Built first, because showState() below uses the search part, links, form and labels that
    // this creates.
    m_searchPart = buildSearchPart();
    m_column->addWidget(m_searchPart);
    // A change in the live customer list redraws the rows for the current text.
    connect(m_customers.get(), &core::LiveSourceBase::changed, this, &CustomerPicker::refreshMatches);
    // This first call sets what is visible and draws the first list.
    showState();
}

QWidget *CustomerPicker::buildSearchPart()
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    auto *part = new QWidget;
    auto *column = new QVBoxLayout(part);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    m_search = outlinedField(u"customer-search"_s, texts.customerPickerHint());
    m_search->addAction(QIcon(ui::AppIcon::pixmap(QByteArray(ui::icons::search), 18, ui::colors::mutedGrey)),
                        QLineEdit::LeadingPosition);
    // Each word capitalised, as a name is written: the search ignores case anyway.
    m_search->setInputMethodHints(Qt::ImhNoPredictiveText);
    ui::capitalizeWords(m_search);
    connect(m_search, &QLineEdit::textChanged, this, &CustomerPicker::refreshMatches);
    m_search->installEventFilter(this);
    column->addWidget(m_search);
    m_rows = new QVBoxLayout;
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(0);
    column->addLayout(m_rows);

    m_links = new QWidget;
    auto *links = new QVBoxLayout(m_links);
    links->setContentsMargins(0, 0, 0, 0);
    links->setSpacing(0);
    QPushButton *scan = linkButton(texts.customerPickerScanCard(), u"customer-scan"_s);
    // In a sheet, Enter in a field would press the first such button of the sheet: the
    // links act only when pressed themselves.
    scan->setAutoDefault(false);
    scan->setIcon(QIcon(ui::AppIcon::pixmap(QByteArray(ui::icons::qrCode), 18, ui::colors::brandViolet)));
    connect(scan, &QPushButton::clicked, this, &CustomerPicker::scanCard);
    m_scanErrorLabel
        = ui::styledLabel(QString(), ui::AppText::po(600, 12, ui::colors::dangerRed), u"customer-scan-error"_s);
    m_scanErrorLabel->setWordWrap(true);
    QPushButton *add = linkButton(texts.customerPickerNew(), u"customer-new"_s);
    add->setAutoDefault(false);
    // The search field stays. showState() swaps the links for the form, and the name field takes
    // focus.
    connect(add, &QPushButton::clicked, this, [this] {
        m_creating = true;
        showState();
        m_newName->setFocus();
    });
    links->addWidget(scan, 0, Qt::AlignLeft);
    links->addWidget(m_scanErrorLabel);
    links->addWidget(add, 0, Qt::AlignLeft);
    column->addWidget(m_links);

    // The form lives inside the search part, so it is hidden as well while a customer is chosen.
    m_newForm = buildNewCustomerForm();
    column->addWidget(m_newForm);
    return part;
}

QWidget *CustomerPicker::buildNewCustomerForm()
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    auto *form = new QWidget;
    auto *column = new QVBoxLayout(form);
    column->setContentsMargins(0, 6, 0, 0);
    column->setSpacing(6);
    m_newName = outlinedField(u"customer-new-name"_s, texts.customerPickerNameLabel());
    m_newPhone = outlinedField(u"customer-new-phone"_s, texts.customerPickerPhoneLabel());
    ui::capitalizeWords(m_newName);
    ui::acceptPhoneNumber(m_newPhone);
    m_newSave = kindButton(texts.customerPickerSave(), ui::buttonKind::primary, u"customer-new-save"_s);
    // Save is enabled only while no save runs and the trimmed name is not empty. A name of only
    // spaces therefore leaves it disabled.
    const auto refresh = [this] { m_newSave->setEnabled(!m_saving && !m_newName->text().trimmed().isEmpty()); };
    connect(m_newName, &QLineEdit::textChanged, this, refresh);
    // Enter in either field tries to create a customer. createCustomer() itself refuses a blank
    // name or a save that is still running.
    connect(m_newName, &QLineEdit::returnPressed, this, &CustomerPicker::createCustomer);
    connect(m_newPhone, &QLineEdit::returnPressed, this, &CustomerPicker::createCustomer);
    connect(m_newSave, &QPushButton::clicked, this, &CustomerPicker::createCustomer);
    // Run once here so that Save starts disabled while the name is empty.
    refresh();
    column->addWidget(m_newName);
    column->addWidget(m_newPhone);
    column->addWidget(m_newSave);
    return form;
}

void CustomerPicker::setCustomer(std::optional<data::Customer> customer)
{
    m_customer = std::move(customer);
    showState();
}

void CustomerPicker::showState()
{
    // The old tile is hidden now and freed later, because its own clear button may be the one
    // whose click led here through report().
    if (m_tile) {
        m_tile->hide();
        m_tile->deleteLater();
        m_tile = nullptr;
    }
    if (m_customer) {
        // The tile's clear action hands back none through report(). The tile is put above the
        // search part.
        m_tile = new SelectedCustomerTile(*m_customer, [this] { report(std::nullopt); });
        m_column->insertWidget(0, m_tile);
        // In the tab order where it stands: before what follows the picker.
        if (auto *clear = m_tile->findChild<QAbstractButton *>())
            QWidget::setTabOrder(m_search, clear);
    }
    // The search part, with its links and form, shows only while no customer is chosen. m_creating
    // decides between the links and the form inside it.
    m_searchPart->setVisible(!m_customer);
    m_links->setVisible(!m_creating);
    m_newForm->setVisible(m_creating);
    m_scanErrorLabel->setText(m_scanError);
    m_scanErrorLabel->setVisible(!m_scanError.isEmpty());
    // The rows are redrawn too, and while a customer is chosen the list becomes empty.
    refreshMatches();
}

void CustomerPicker::refreshMatches()
{
    clearRows(m_rows);
    // A list drawn again for the same text (the customers changed meanwhile) keeps the
    // customer highlighted while listed; a new text starts again from the first.
    const bool sameText = m_search->text() == m_listedFor;
    // An id is kept rather than a position, because the same customer may stand elsewhere in the
    // new list.
    const QString highlightedId
        = sameText && m_highlighted >= 0 && m_highlighted < m_listed.size() ? m_listed.at(m_highlighted).id : QString();
    m_listedFor = m_search->text();
    const core::AsyncValue<QList<data::Customer>> &value = m_customers->value();
    // Customers are listed only once the live list has a value and while no customer is chosen,
    // and customersMatching is asked for at most maxMatches of them.
    m_listed = value.hasValue() && !m_customer ? customersMatching(value.value(), m_search->text(), maxMatches)
                                               : QList<data::Customer>();
    // The highlight starts on the first row, or -1 when nothing is listed. It then moves to the
    // kept customer if that customer is still listed, so a kept customer now third ends at
    // position 2.
    m_highlighted = m_listed.isEmpty() ? -1 : 0;
    for (int position = 0; position < m_listed.size(); ++position) {
        if (m_listed.at(position).id == highlightedId)
            m_highlighted = position;
    }
    // Rows made after the fields below them would be reached by Tab after those
    // fields: they are put in the tab order just after the search, as they stand.
    QWidget *previous = m_search;
    for (const data::Customer &candidate : std::as_const(m_listed)) {
        // Before each row is added, the count of rows equals this candidate's position, so only
        // the highlighted position is styled as highlighted.
        QPushButton *row = matchRow(candidate, m_rows->count() == m_highlighted);
        // The customer is captured by value, so the click still picks it after m_listed has been
        // replaced.
        connect(row, &QPushButton::clicked, this, [this, candidate] { pick(candidate); });
        m_rows->addWidget(row);
        QWidget::setTabOrder(previous, row);
        previous = row;
    }
}

void CustomerPicker::highlight(int position)
{
    if (m_listed.isEmpty())
        return;
    // The position is clamped, not wrapped: with five rows, Down on the last gives 5 and is held
    // at 4, and Up on the first gives -1 and is held at 0.
    m_highlighted = qBound(0, position, int(m_listed.size()) - 1);
    // Only the styles change and the rows are not rebuilt, so row positions still match m_listed.
    for (int row = 0; row < m_rows->count(); ++row) {
        if (auto *button = qobject_cast<QPushButton *>(m_rows->itemAt(row)->widget()))
            styleMatchRow(button, row == m_highlighted);
    }
}

void CustomerPicker::pick(const data::Customer &customer)
{
    // Clearing the search emits textChanged, which redraws the list (hence rows are freed later)
    // before the owner hears of the choice.
    m_search->clear();
    report(customer);
}

bool CustomerPicker::eventFilter(QObject *watched, QEvent *event)
{
    // Only key presses on the search field are handled here. Everything else goes to the base
    // filter.
    if (watched != m_search || event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    // The search's keys: Down and Up move through the customers listed, Enter picks the
    // highlighted one, and does nothing at all while none is listed.
    switch (static_cast<QKeyEvent *>(event)->key()) {
    case Qt::Key_Down:
        highlight(m_highlighted + 1);
        // Returning true stops the key here, so the field itself never sees Down or Up.
        return true;
    case Qt::Key_Up:
        highlight(m_highlighted - 1);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The key is swallowed either way, so Enter never reaches the field's returnPressed or a
        // default button around it.
        if (m_highlighted >= 0 && m_highlighted < m_listed.size())
            pick(m_listed.at(m_highlighted));
        return true;
    default:
        return QWidget::eventFilter(watched, event);
    }
}

void CustomerPicker::report(std::optional<data::Customer> customer)
{
    // Without a callback, every choice is dropped.
    if (m_onChanged)
        m_onChanged(std::move(customer));
}

void CustomerPicker::scanCard()
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    // The code is asked for in a text dialog. A cancelled dialog yields none, and then nothing
    // happens.
    const auto typed = ui::TextInputDialog::ask(
        this, {.title = texts.customerPickerScanCard(), .placeholder = texts.customerPickerScanHint(), .forCode = true});
    core::whenFinished(typed, this, [this](QFuture<std::optional<QString>> done) {
        if (const std::optional<QString> code = done.result())
            takeCardCode(*code);
    });
}

void CustomerPicker::takeCardCode(const QString &code)
{
    const core::AsyncValue<QList<data::Customer>> &value = m_customers->value();
    // An error counts as settled as well, so matchCardCode reports the lookup failure at once
    // instead of waiting.
    if (value.hasValue() || value.hasError()) {
        matchCardCode(code);
        return;
    }
    // The list is still loading: its first value decides.
    auto waiting = std::make_shared<QMetaObject::Connection>();
    *waiting = connect(m_customers.get(), &core::LiveSourceBase::changed, this, [this, code, waiting] {
        disconnect(*waiting);
        matchCardCode(code);
    });
}

void CustomerPicker::matchCardCode(const QString &code)
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    const core::AsyncValue<QList<data::Customer>> &value = m_customers->value();
    // With no list value, because the read failed, the lookup error is shown.
    if (!value.hasValue()) {
        setScanError(texts.customerPickerLookupFailed());
        return;
    }
    // The card code is turned into a customer id. A code that gives no id, or an id not in the
    // list, ends with the unknown-card error.
    if (const std::optional<QString> id = core::loyaltyCardCustomerId(code)) {
        for (const data::Customer &candidate : value.value()) {
            if (candidate.id == *id) {
                report(candidate);
                return;
            }
        }
    }
    setScanError(texts.customerPickerUnknownCard());
}

void CustomerPicker::setScanError(const QString &text)
{
    // The error is stored and then shown through showState(), which also redraws the rows.
    m_scanError = text;
    showState();
}

void CustomerPicker::createCustomer()
{
    // The name is sent trimmed, while the phone is sent as typed.
    const QString name = m_newName->text().trimmed();
    // Returns quietly on a blank name, while a save is running, or when there is no repository.
    if (name.isEmpty() || m_saving || !m_repository)
        return;
    const QString phone = m_newPhone->text();
    ui::runAction(
        this, m_repository->createCustomer(name, phone),
        [this](const data::Customer &created) {
            // On success the form closes, all three fields are emptied and the view is redrawn,
            // and only then does the owner get the new customer.
            m_creating = false;
            m_search->clear();
            m_newName->clear();
            m_newPhone->clear();
            showState();
            report(created);
        },
        ui::ActionHooks{.busy =
                            [this](bool busy) {
                                // m_saving blocks a second creation while one runs. Save comes
                                // back afterwards only if the name is still not blank.
                                m_saving = busy;
                                m_newSave->setEnabled(!busy && !m_newName->text().trimmed().isEmpty());
                            },
                        .failed = {}});
}

} // namespace korvi::common
