/*
 * The services cash screen. At the top is a catalogue of the active services, shown as tiles with
 * action chips; below it, a ticket card lists the service cart's customer, lines, subtotal,
 * discount and total. Both halves are rebuilt from scratch: showCatalogue runs when the services
 * source or the sign-in state changes, and showTicket runs when the cart controller reports a new
 * state. Taps open bottom sheets or dialogs whose futures return through core::whenFinished. Cart
 * changes are applied only while stillShown() holds, while catalogue writes go to the services
 * repository and pass through reportFailure. Checkout pushes the checkout route with the service
 * source.
 */
#include "features/services/services_screen.h"

#include "runtime/container/app_container.h"
#include "runtime/router/router.h"
#include "core/format/ariary.h"
#include "core/format/quantity_format.h"
#include "core/live/future_result.h"
#include "core/live/when_finished.h"
#include "data/repositories/catalog/services_repository.h"
#include "features/common/cart/cart_controller.h"
#include "features/common/cart/cashier_providers.h"
#include "features/common/customer_picker_sheet.h"
#include "features/common/cart/line_discount_dialog.h"
#include "features/common/cart/service_cart_controller.h"
#include "features/services/service_editor_sheet.h"
#include "features/services/service_line_sheet.h"
#include "ui/app_card.h"
#include "ui/app_colors.h"
#include "ui/app_text.h"
#include "ui/app_theme.h"
#include "ui/app_top_bar.h"
#include "ui/bottom_sheet.h"
#include "ui/choice_chip.h"
#include "ui/clamped_label.h"
#include "ui/flow_layout.h"
#include "ui/keyboard_keeper.h"
#include "ui/plain_widgets.h"
#include "ui/screen_action.h"
#include "ui/snack_bar.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QUuid>
#include <QVBoxLayout>

namespace korvi::services {

using namespace Qt::StringLiterals;

namespace {

// The chips of the catalogue area ("+ Ligne libre", "+ Prestation", "+ Client").
ui::ChoiceChip *actionChip(const QString &text, const QString &name)
{
    // Not checkable, so a tap acts like a plain button and leaves no selected state behind.
    auto *chip = new ui::ChoiceChip(text);
    chip->setCheckable(false);
    chip->setObjectName(name);
    chip->setCursor(Qt::PointingHandCursor);
    return chip;
}

// Removes what a layout holds (deleted later: a click may be running in one of them).
void clearLayout(QLayout *layout)
{
    // Takes items from the front until the layout is empty. hide() takes each widget off screen at
    // once, since its deletion waits for the event loop.
    while (QLayoutItem *item = layout->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        else if (QLayout *inner = item->layout())
            clearLayout(inner);
        // For a nested layout the item is that layout itself, so it is deleted here after being
        // emptied. Spacers and stretches are freed the same way.
        delete item;
    }
}

QLabel *amountLabel(qint64 amount, const ui::TextStyle &style, const QString &name)
{
    // Right-aligned so that amounts line up in the total rows and line rows. The 0 the constructor
    // passes is replaced by showTicket.
    QLabel *label = styledLabel(core::Ariary::format(amount), style);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

// The choice of the management sheet of a service.
enum class ServiceAction { edit, remove };

} // namespace

ServicesScreen::ServicesScreen(app::AppContainer &container, app::Router &router, QWidget *parent)
    : QWidget(parent)
    , m_container(container)
    , m_router(router)
    , m_cart(common::serviceCartControllerProvider(container))
    , m_services(container.activeServicesProvider())
    , m_catalogue(new QWidget)
    , m_catalogueLayout(new QVBoxLayout(m_catalogue))
    , m_customerRow(new QWidget)
    , m_lines(new QVBoxLayout)
    , m_subtotal(amountLabel(0, ui::AppText::po(600, 14), u"services-subtotal"_s))
    , m_discount(amountLabel(0, ui::AppText::po(600, 14), u"services-discount"_s))
    , m_total(amountLabel(0, ui::AppText::po(800, 20), u"services-total"_s))
    , m_checkout(ui::kindButton(u"Encaisser"_s, ui::buttonKind::primary))
{
    setObjectName(u"services-screen"_s);
    m_catalogue->setObjectName(u"services-catalogue"_s);
    m_catalogueLayout->setContentsMargins(0, 0, 0, 0);

    // The ticket card.
    auto *ticket = new QWidget;
    auto *ticketColumn = new QVBoxLayout(ticket);
    ticketColumn->setContentsMargins(0, 0, 0, 0);
    ticketColumn->setSpacing(10);
    m_customerRow->setObjectName(u"services-customer"_s);
    // The customer row gets a bare horizontal layout owned by the widget. showTicket later reaches
    // it through layout() and casts it to QHBoxLayout, which is only valid because of this line.
    new QHBoxLayout(m_customerRow);
    m_customerRow->layout()->setContentsMargins(0, 0, 0, 0);
    ticketColumn->addWidget(m_customerRow);
    m_lines->setSpacing(6);
    // m_lines is a nested layout rather than a widget. clearLayout removes its rows while the
    // layout itself stays in the card.
    ticketColumn->addLayout(m_lines);
    auto *divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    divider->setStyleSheet(ui::colors::css(u"color: $line;"_s));
    ticketColumn->addWidget(divider);

    // The caption takes the stretch, which pushes the amount label to the right edge.
    const auto totalRow = [](const QString &caption, QLabel *amount, const ui::TextStyle &style) {
        auto *row = new QHBoxLayout;
        row->addWidget(styledLabel(caption, style), 1);
        row->addWidget(amount);
        return row;
    };
    ticketColumn->addLayout(totalRow(u"Sous-total"_s, m_subtotal, ui::AppText::po(500, 14, ui::colors::mutedGrey)));
    // The discount row is a borderless button, so a tap anywhere on Remise opens the discount
    // dialog. Its layout margins are zeroed so that it lines up with the plain rows above and
    // below it.
    auto *discountRow = ui::rowButton(u"services-discount-row"_s, u"QPushButton { border: none; }"_s);
    auto *discountLayout = totalRow(u"Remise"_s, m_discount, ui::AppText::po(500, 14, ui::colors::mutedGrey));
    discountLayout->setContentsMargins(0, 0, 0, 0);
    discountRow->setLayout(discountLayout);
    discountRow->setMinimumHeight(28);
    ticketColumn->addWidget(discountRow);
    ticketColumn->addLayout(totalRow(u"TOTAL"_s, m_total, ui::AppText::po(800, 18)));
    m_checkout->setObjectName(u"services-checkout"_s);
    m_checkout->setMinimumHeight(48);
    ticketColumn->addWidget(m_checkout);
    auto *ticketCard = new ui::AppCard(ticket);
    ticketCard->setObjectName(u"services-ticket"_s);

    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(20, 16, 20, 20);
    column->setSpacing(16);
    column->addWidget(m_catalogue);
    column->addWidget(ticketCard);
    column->addStretch(1);
    // The content is resized with the area, and the column's final stretch keeps the cards at the
    // top when they are shorter than the screen.
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(content);

    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    auto *topBar = new ui::AppTopBar(u"Services"_s, u"Encaisser une prestation"_s);
    topBar->setContentsMargins(20, 16, 20, 0);
    page->addWidget(topBar);
    page->addWidget(scroll, 1);

    connect(discountRow, &QPushButton::clicked, this, &ServicesScreen::chooseDiscount);
    connect(m_checkout, &QPushButton::clicked, this, &ServicesScreen::checkout);
    // The cart redraws the ticket. Both a change in the services list and a change of sign-in
    // redraw the catalogue, since the + Prestation chip and the admin sheet depend on isAdmin().
    connect(&m_cart, &common::CartController::stateChanged, this, &ServicesScreen::showTicket);
    connect(m_services.get(), &core::LiveSourceBase::changed, this, &ServicesScreen::showCatalogue);
    connect(&m_container.authControllerProvider(), &app::AuthController::stateChanged, this,
            &ServicesScreen::showCatalogue);
    // First draw of both halves, because the connections above only react to later changes.
    showCatalogue();
    showTicket();
}

bool ServicesScreen::isAdmin() const
{
    // Read again on each call, so the catalogue and manageService follow a change of user without
    // any cached flag.
    return m_container.authControllerProvider().state().isAdmin();
}

QWidget *ServicesScreen::tile(const data::Service &service)
{
    auto *button = new QPushButton;
    button->setObjectName(u"services-tile-"_s + service.id);
    button->setCursor(Qt::PointingHandCursor);
    button->setFixedSize(168, 78);
    button->setStyleSheet(
        ui::colors::css(u"QPushButton { background: $white; border: 1px solid $line; border-radius: 14px; }"
                        " QPushButton:hover { border: 1.5px solid $brandViolet; }"_s));
    auto *column = new QVBoxLayout(button);
    column->setContentsMargins(12, 10, 12, 10);
    column->setSpacing(4);
    // The name is clamped to two lines so that it fits the fixed 168 by 78 tile above the price.
    auto *name = new ui::ClampedLabel(service.name, 2);
    name->setObjectName(u"services-tile-name"_s);
    ui::AppText::po(700, 13).applyTo(name);
    // The labels let mouse events through to the button beneath, so a click on the text still
    // counts as a tap on the tile.
    name->setAttribute(Qt::WA_TransparentForMouseEvents);
    column->addWidget(name, 1);
    // A service without a default price shows Prix à saisir in grey. Tapping it then opens the
    // line sheet instead of adding a line at once.
    QLabel *price = styledLabel(service.defaultPrice ? core::Ariary::format(*service.defaultPrice) : u"Prix à saisir"_s,
                                ui::AppText::po(600, 12, service.defaultPrice ? ui::colors::brandViolet
                                                                               : ui::colors::mutedGrey));
    price->setObjectName(u"services-tile-price"_s);
    price->setAttribute(Qt::WA_TransparentForMouseEvents);
    column->addWidget(price);
    // The service is captured by value, so the tile's handlers keep their own copy after the
    // catalogue list is replaced.
    connect(button, &QPushButton::clicked, this, [this, service] { tapService(service); });
    // The desktop's long press: administrators manage the service from here.
    button->setContextMenuPolicy(Qt::CustomContextMenu);
    // manageService returns at once for anyone who is not an administrator, so for them this
    // request does nothing.
    connect(button, &QWidget::customContextMenuRequested, this, [this, service] { manageService(service); });
    return button;
}

void ServicesScreen::showCatalogue()
{
    // A chip pressed from the keyboard ("+ Prestation") has it again once redrawn.
    const ui::KeyboardKeeper keeper(m_catalogue);
    clearLayout(m_catalogueLayout);
    const core::AsyncValue<QList<data::Service>> &value = m_services->value();
    // Without a value in the source, the list counts as empty and the empty-state card is shown.
    const QList<data::Service> services = value.hasValue() ? value.value() : QList<data::Service>();
    const bool admin = isAdmin();

    auto *chips = new QWidget;
    auto *flow = new ui::FlowLayout(chips, 10, 10);
    // serviceFirst puts + Prestation before + Ligne libre on the empty card; beside the tiles it
    // comes after. The + Prestation chip is built only for administrators, so others see the
    // free-line chip alone.
    const auto addChips = [&](bool serviceFirst) {
        ui::ChoiceChip *free = actionChip(u"+ Ligne libre"_s, u"services-add-free-line"_s);
        connect(free, &QAbstractButton::clicked, this, &ServicesScreen::addFreeLine);
        ui::ChoiceChip *create = nullptr;
        if (admin) {
            create = actionChip(u"+ Prestation"_s, u"services-add-service"_s);
            connect(create, &QAbstractButton::clicked, this, &ServicesScreen::createService);
        }
        if (serviceFirst && create)
            flow->addWidget(create);
        flow->addWidget(free);
        if (!serviceFirst && create)
            flow->addWidget(create);
    };

    if (services.isEmpty()) {
        auto *body = new QWidget;
        auto *column = new QVBoxLayout(body);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(8);
        column->addWidget(styledLabel(u"Ajoute tes prestations"_s, ui::AppText::po(800, 16)));
        column->addWidget(
            ui::wrappedLabel(u"Coupe, réparation, consultation… Enregistre-les une fois : ensuite un toucher "
                             "suffit pour les encaisser. Tu peux aussi taper une ligne libre."_s,
                             ui::AppText::po(500, 13, ui::colors::mutedGrey)));
        addChips(true);
        column->addWidget(chips);
        auto *card = new ui::AppCard(body);
        card->setObjectName(u"services-empty"_s);
        m_catalogueLayout->addWidget(card);
        return;
    }
    // Tiles and chips share one flow layout, so the chips wrap after the last tile.
    for (const data::Service &service : services)
        flow->addWidget(tile(service));
    addChips(false);
    m_catalogueLayout->addWidget(chips);
}

void ServicesScreen::showTicket()
{
    const core::Cart &cart = m_cart.state();

    // Kept on the ticket widget, which holds both the customer row and the line rows, so a focused
    // chip or row can get focus back after both are rebuilt below.
    const ui::KeyboardKeeper keeper(m_customerRow->parentWidget());
    QLayout *customerLayout = m_customerRow->layout();
    clearLayout(customerLayout);
    // A missing customer id and an empty one both count as no customer.
    if (!cart.customerId() || cart.customerId()->isEmpty()) {
        ui::ChoiceChip *add = actionChip(u"+ Client"_s, u"services-customer-add"_s);
        connect(add, &QAbstractButton::clicked, this, &ServicesScreen::chooseCustomer);
        customerLayout->addWidget(add);
    } else {
        // A customer without a name gives an empty chip, which can still be tapped to choose
        // again.
        ui::ChoiceChip *name = actionChip(cart.customerName().value_or(QString()), u"services-customer-name"_s);
        connect(name, &QAbstractButton::clicked, this, &ServicesScreen::chooseCustomer);
        auto *clear = new QToolButton;
        clear->setObjectName(u"services-customer-clear"_s);
        clear->setText(u"✕"_s);
        clear->setAutoRaise(true);
        connect(clear, &QToolButton::clicked, this, [this] { m_cart.clearCustomer(); });
        customerLayout->addWidget(name);
        customerLayout->addWidget(clear);
    }
    // The trailing stretch keeps the chips on the left. The next clearLayout removes it along with
    // the rest.
    static_cast<QHBoxLayout *>(customerLayout)->addStretch(1);

    clearLayout(m_lines);
    // The hint replaces the rows when the cart has no lines; the loop below then adds nothing.
    if (cart.lines().isEmpty()) {
        QLabel *empty = ui::wrappedLabel(u"Touche une prestation ou ajoute une ligne libre."_s,
                                         ui::AppText::po(500, 13, ui::colors::mutedGrey));
        empty->setObjectName(u"services-no-line"_s);
        m_lines->addWidget(empty);
    }
    for (const core::CartLine &line : cart.lines()) {
        const QString id = line.productId();
        auto *row = ui::rowButton(u"services-line-"_s + id,
                                  ui::colors::css(u"QPushButton { border: none; border-radius: 10px; }"
                                                  " QPushButton:hover { background: $fieldGround; }"_s));
        auto *rowLayout = new QHBoxLayout(row);
        rowLayout->setContentsMargins(6, 4, 0, 4);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(2);
        QLabel *name = styledLabel(line.name(), ui::AppText::po(700, 14));
        name->setObjectName(u"services-line-name"_s);
        QLabel *detail = styledLabel(core::formatQty(line.qtyMilli()) + u" × "_s + core::Ariary::format(line.unitPrice()),
                                     ui::AppText::po(500, 12, ui::colors::mutedGrey));
        detail->setObjectName(u"services-line-detail"_s);
        texts->addWidget(name);
        texts->addWidget(detail);
        rowLayout->addLayout(texts, 1);
        rowLayout->addWidget(amountLabel(line.lineTotal(), ui::AppText::po(700, 14), u"services-line-total"_s));
        auto *remove = new QToolButton;
        remove->setObjectName(u"services-line-remove"_s);
        remove->setText(u"✕"_s);
        remove->setAutoRaise(true);
        rowLayout->addWidget(remove);
        for (QWidget *label : {static_cast<QWidget *>(name), static_cast<QWidget *>(detail)})
            label->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->setMinimumHeight(48);
        // Edit and remove capture the id, not the line, so they act on whatever the cart holds
        // under that id when the tap comes.
        connect(row, &QPushButton::clicked, this, [this, id] { editLine(id); });
        connect(remove, &QToolButton::clicked, this, [this, id] { m_cart.removeLine(id); });
        m_lines->addWidget(row);
    }

    m_subtotal->setText(core::Ariary::format(cart.subtotal()));
    // The minus sign is always shown, even for a discount of 0.
    m_discount->setText(u"- "_s + core::Ariary::format(cart.discount()));
    // TOTAL is the net total plus fees, so it can differ from the subtotal less the discount shown
    // above it.
    m_total->setText(core::Ariary::format(cart.netTotal() + cart.feesTotal()));
    // Needs at least one line; checkout() also checks for this.
    m_checkout->setEnabled(!cart.lines().isEmpty());
}

void ServicesScreen::tapService(const data::Service &service)
{
    // With a default price, one tap adds the line using the quantity addServiceLine assumes.
    // Otherwise the sheet opens with the name filled in and no price, so focus lands in the price
    // box.
    if (service.defaultPrice) {
        m_cart.addServiceLine(service.id, service.name, *service.defaultPrice);
        return;
    }
    core::whenFinished(showServiceLineSheet(this, service.name, std::nullopt), this,
                       [this, service](QFuture<std::optional<ServiceLineResult>> done) {
                           const std::optional<ServiceLineResult> line = done.result();
                           if (line && stillShown())
                               m_cart.addServiceLine(service.id, line->name, line->unitPrice, line->qtyMilli);
                       });
}

void ServicesScreen::addFreeLine()
{
    core::whenFinished(showServiceLineSheet(this), this, [this](QFuture<std::optional<ServiceLineResult>> done) {
        const std::optional<ServiceLineResult> line = done.result();
        if (line && stillShown())
            m_cart.addServiceLine(QUuid::createUuid().toString(QUuid::WithoutBraces), line->name, line->unitPrice,
                                  line->qtyMilli);
    });
}

void ServicesScreen::editLine(const QString &lineId)
{
    // Finds the line in the current cart. If no line has that id, no sheet opens.
    for (const core::CartLine &line : m_cart.state().lines()) {
        if (line.productId() != lineId)
            continue;
        // Opens in editing mode with the line's values, so no box takes focus and the button reads
        // Modifier la ligne.
        const auto edited = showServiceLineSheet(this, line.name(), line.unitPrice(), line.qtyMilli(), true);
        core::whenFinished(edited, this, [this, lineId](QFuture<std::optional<ServiceLineResult>> done) {
            const std::optional<ServiceLineResult> result = done.result();
            // replaceLine leaves the cart as it is when the line has gone meanwhile.
            if (result && stillShown())
                m_cart.replaceLine(lineId, result->name, result->qtyMilli, result->unitPrice);
        });
        return;
    }
}

void ServicesScreen::createService()
{
    // The service is stored even when the screen has been left meanwhile.
    app::AppContainer *container = &m_container;
    QPointer<ServicesScreen> screen(this);
    // Only the container pointer and a QPointer are captured. The write runs even if the screen
    // has been destroyed; the QPointer then reads null, and the failure report is skipped.
    showServiceEditor(this).then([container, screen](std::optional<ServiceEditorResult> result) {
        if (!result)
            return;
        auto stored = container->servicesRepositoryProvider()->createService(result->name, result->defaultPrice);
        if (screen)
            screen->reportFailure(stored);
    });
}

template<class T>
void ServicesScreen::reportFailure(QFuture<T> write, const QString &doneMessage)
{
    // The callback given to ui::runAction shows doneMessage only when one was given. createService
    // and the update pass no message; the soft delete passes Prestation supprimée.
    ui::runAction(this, write, [this, doneMessage](const auto &...) {
        if (!doneMessage.isEmpty())
            ui::SnackBar::showMessage(this, doneMessage);
    });
}

void ServicesScreen::manageService(const data::Service &service)
{
    if (!isAdmin())
        return;
    auto *content = new QWidget;
    content->setObjectName(u"services-manage"_s);
    auto *column = new QVBoxLayout(content);
    column->setSpacing(4);
    column->addWidget(styledLabel(service.name, ui::AppText::po(800, 16)));
    auto *edit = ui::rowButton(u"services-manage-edit"_s,
                               u"QPushButton { border: none; text-align: left;"
                               " padding: 12px 8px; }"_s);
    edit->setText(u"✎  Modifier"_s);
    ui::AppText::po(600, 14).applyTo(edit);
    auto *remove = ui::rowButton(u"services-manage-delete"_s,
                                 ui::colors::css(u"QPushButton { border: none; text-align: left; padding: 12px 8px;"
                                                 " color: $dangerRed; }"_s));
    remove->setText(u"🗑  Supprimer"_s);
    ui::AppText::po(600, 14, ui::colors::dangerRed).applyTo(remove);
    column->addWidget(edit);
    column->addWidget(remove);
    // The sheet finishes with the chosen action as an int. Dismissing it gives no value, and the
    // callback then returns without doing anything.
    auto *sheet = new ui::BottomSheet(content, this);
    connect(edit, &QPushButton::clicked, sheet, [sheet] { sheet->finish(static_cast<int>(ServiceAction::edit)); });
    connect(remove, &QPushButton::clicked, sheet, [sheet] { sheet->finish(static_cast<int>(ServiceAction::remove)); });
    core::whenFinished(sheet->present<int>(), this, [this, service](QFuture<std::optional<int>> done) {
        const std::optional<int> action = done.result();
        if (!action)
            return;
        if (*action == static_cast<int>(ServiceAction::remove)) {
            // Removal is a soft delete by id; its outcome goes through reportFailure with a
            // confirmation message.
            reportFailure(m_container.servicesRepositoryProvider()->softDelete(service.id), u"Prestation supprimée"_s);
            return;
        }
        // Editing opens a second sheet only after the action sheet has finished, filled with the
        // service's name and price and in editing mode.
        core::whenFinished(showServiceEditor(this, service.name, service.defaultPrice, true), this,
                           [this, id = service.id](QFuture<std::optional<ServiceEditorResult>> edited) {
                               if (const std::optional<ServiceEditorResult> result = edited.result())
                                   reportFailure(m_container.servicesRepositoryProvider()->updateService(
                                       id, result->name, result->defaultPrice));
                           });
    });
}

void ServicesScreen::chooseDiscount()
{
    // The dialog is given the cart state as it stands now. The chosen discount applies to the
    // single line named by its productId.
    core::whenFinished(common::showLineDiscountDialog(this, m_cart.state()), this,
                       [this](QFuture<std::optional<common::LineDiscount>> done) {
                           const std::optional<common::LineDiscount> chosen = done.result();
                           if (chosen && stillShown())
                               m_cart.setLineDiscount(chosen->productId, chosen->amount);
                       });
}

void ServicesScreen::chooseCustomer()
{
    core::whenFinished(common::pickCustomer(this, m_container.activeCustomersProvider(),
                                               m_container.customersRepositoryProvider()), this,
                       [this](QFuture<std::optional<data::Customer>> done) {
                           const std::optional<data::Customer> customer = done.result();
                           // A service sale gets no loyalty discount, whatever the customer's tier.
                           if (customer && stillShown())
                               m_cart.setCustomer(customer->id, 0, customer->name);
                       });
}

void ServicesScreen::checkout()
{
    // Guards against an empty cart even when the method is reached other than through the enabled
    // button. The query marks the checkout as coming from a service sale.
    if (m_cart.state().lines().isEmpty())
        return;
    m_router.push(u"/checkout?source=service"_s);
}

} // namespace korvi::services
