/*
 * The deliveries screen lists the deliveries from one live source, with customers from another. A
 * change in either source calls refresh. refresh rebuilds the model rows, switches between the
 * list and the empty message, enables the plan button only when there are customers, and moves
 * that button back into place. A card or the button calls openEditor. openEditor builds a
 * DeliveryEditor whose write function either updates or creates through the repository, and
 * presents it in a BottomSheet. m_editorOpen keeps a second sheet from opening while one is
 * showing.
 */
#include "features/deliveries/deliveries_screen.h"

#include "data/repositories/customers/deliveries_repository.h"
#include "features/deliveries/delivery_editor.h"
#include "features/deliveries/delivery_list_model.h"
#include "features/deliveries/delivery_tile_delegate.h"
#include "runtime/container/app_container.h"
#include "runtime/router/router.h"
#include "ui/app_colors.h"
#include "ui/app_icon.h"
#include "ui/app_icons.h"
#include "ui/app_text.h"
#include "ui/app_theme.h"
#include "ui/app_top_bar.h"
#include "ui/bottom_sheet.h"
#include "ui/desktop_page.h"

#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QShortcut>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace korvi::deliveries {

using namespace Qt::StringLiterals;

DeliveriesScreen::DeliveriesScreen(app::AppContainer &container, app::Router &router, QWidget *parent)
    : QWidget(parent)
    , m_container(container)
    , m_router(router)
    , m_deliveries(container.upcomingDeliveriesProvider())
    , m_customers(container.activeCustomersProvider())
    , m_topBar(new ui::AppTopBar(u"Livraisons"_s))
    , m_list(new QListView)
    , m_model(new DeliveryListModel(this))
    , m_empty(ui::styledLabel(u"Aucune livraison planifiée"_s, ui::AppText::po(600, 15, ui::colors::mutedGrey),
                              u"deliveries-empty"_s))
    , m_plan(new QPushButton(u"PLANIFIER UNE LIVRAISON"_s, this))
{
    setObjectName(u"DeliveriesScreen"_s);
    m_topBar->setOnBack([this] { back(); });
    // Escape and Alt+Left both go back. The WidgetWithChildrenShortcut context limits them to when
    // focus is inside this screen.
    for (const QKeySequence &keys : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::ALT | Qt::Key_Left)}) {
        auto *shortcut = new QShortcut(keys, this);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this, &DeliveriesScreen::back);
    }

    m_list->setObjectName(u"deliveries-list"_s);
    m_list->setModel(m_model);
    m_list->setItemDelegate(new DeliveryTileDelegate(m_list));
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setMouseTracking(true);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setStyleSheet(u"QListView { background: transparent; }"_s);
    m_list->viewport()->setAutoFillBackground(false);
    m_list->setCursor(Qt::PointingHandCursor);
    // A click and an activation, which can also come from the keyboard, both open the editor. If
    // both arrive for one row, the m_editorOpen check stops the second sheet.
    connect(m_list, &QListView::clicked, this, [this](const QModelIndex &index) { openEditor(index.row()); });
    connect(m_list, &QListView::activated, this, [this](const QModelIndex &index) { openEditor(index.row()); });
    m_empty->setAlignment(Qt::AlignCenter);

    auto *listArea = new QWidget;
    // The list is page 0 and the empty message page 1. refresh finds this layout through
    // m_list->parentWidget(), so the list must stay a direct child of listArea.
    auto *stack = new QStackedLayout(listArea);
    stack->addWidget(m_list);
    stack->addWidget(m_empty);

    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    // Room under the last card for the floating button.
    column->setContentsMargins(24, 16, 24, 88);
    column->setSpacing(14);
    column->addWidget(m_topBar);
    column->addWidget(listArea, 1);
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->addWidget(new ui::DesktopPage(content));

    // The button is a child of the screen but sits in no layout. placePlanButton sets its position
    // by hand, floating over the page.
    m_plan->setObjectName(u"deliveries-plan"_s);
    m_plan->setProperty(ui::buttonKind::property, QString::fromLatin1(ui::buttonKind::primary));
    m_plan->setCursor(Qt::PointingHandCursor);
    m_plan->setAutoDefault(false);
    m_plan->setMinimumHeight(52);
    m_plan->setIcon(QIcon(ui::AppIcon::pixmap(QByteArray(ui::icons::van), 20, ui::colors::white, 2.0)));
    m_plan->setIconSize(QSize(20, 20));
    m_plan->setStyleSheet(u"QPushButton { padding: 0 22px; border-radius: 16px; }"_s);
    // The page widget is created after the button and would stack above it. raise brings the
    // button back to the top.
    m_plan->raise();
    connect(m_plan, &QPushButton::clicked, this, [this] { openEditor(std::nullopt); });

    connect(m_deliveries.get(), &core::LiveSourceBase::changed, this, &DeliveriesScreen::refresh);
    connect(m_customers.get(), &core::LiveSourceBase::changed, this, &DeliveriesScreen::refresh);
    // The first refresh fills the screen from whatever the sources already hold.
    refresh();
}

DeliveriesScreen::~DeliveriesScreen() = default;

QList<data::Customer> DeliveriesScreen::customers() const
{
    // A customer list that is still loading or has failed counts as no customers.
    return m_customers->value().hasValue() ? m_customers->value().value() : QList<data::Customer>();
}

void DeliveriesScreen::refresh()
{
    const QList<data::Delivery> deliveries =
        m_deliveries->value().hasValue() ? m_deliveries->value().value() : QList<data::Delivery>();
    const QList<data::Customer> known = customers();
    m_model->setRows(deliveries, known);
    // The cast relies on listArea's layout being the QStackedLayout built in the constructor.
    auto *stack = static_cast<QStackedLayout *>(m_list->parentWidget()->layout());
    stack->setCurrentWidget(deliveries.isEmpty() ? static_cast<QWidget *>(m_empty) : m_list);
    // Without a customer the button is disabled, matching openEditor's refusal to plan a new
    // delivery.
    m_plan->setEnabled(!known.isEmpty());
    placePlanButton();
}

void DeliveriesScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placePlanButton();
}

void DeliveriesScreen::placePlanButton()
{
    m_plan->adjustSize();
    // The button is at least 52 high and is placed 28 px from the right and 24 px from the bottom.
    // On an 800 × 600 screen with a 260 × 52 hint, its geometry is (512, 524, 260, 52).
    const QSize size = m_plan->sizeHint().expandedTo(QSize(0, 52));
    m_plan->setGeometry(width() - size.width() - 28, height() - size.height() - 24, size.width(), size.height());
    m_plan->raise();
}

void DeliveriesScreen::back()
{
    // When pop reports that it could not go back, the screen goes to "/more" instead.
    if (!m_router.pop())
        m_router.go(u"/more"_s);
}

void DeliveriesScreen::openEditor(std::optional<int> row)
{
    if (m_editorOpen)
        return;
    const QList<data::Customer> known = customers();
    std::optional<data::Delivery> delivery;
    if (row) {
        // A row that is out of range, for example after the model has changed, opens nothing.
        if (*row < 0 || *row >= m_model->rowCount())
            return;
        delivery = m_model->deliveryAt(*row);
    } else if (known.isEmpty()) {
        return;
    }
    const auto repository = m_container.deliveriesRepositoryProvider();
    // The write function captures the repository and this id by value. With an id it updates that
    // delivery, and without one it creates a new delivery.
    const std::optional<QString> id = delivery ? std::optional(delivery->id) : std::nullopt;
    DeliveryEditor::Write write = [repository, id](const DeliveryDraft &draft) -> QFuture<void> {
        if (id)
            return repository->update({.id = *id,
                                       .scheduledAt = draft.scheduledAt,
                                       .status = draft.status,
                                       .details = draft.details,
                                       .trackingNote = draft.trackingNote});
        // create yields the new delivery. The empty continuation turns the result into a
        // QFuture<void> so both branches return the same type.
        return repository
            ->create({.customerId = draft.customerId,
                      .details = draft.details,
                      .scheduledAt = draft.scheduledAt,
                      .status = draft.status,
                      .trackingNote = draft.trackingNote})
            .then([](const data::Delivery &) {});
    };
    // The current time from the container's clock sets the editor's default date for a new
    // delivery.
    auto *editor = new DeliveryEditor(delivery, known, m_container.clockProvider()(), std::move(write));
    auto *sheet = new ui::BottomSheet(editor, this);
    // A successful save closes the sheet with the result true.
    connect(editor, &DeliveryEditor::saved, sheet, [sheet] { sheet->finish(true); });
    m_editorOpen = true;
    // Free again as the sheet closes, not once its result has come round the event loop:
    // a click on the button right after a save opens the next sheet.
    connect(sheet, &QDialog::finished, this, [this] { m_editorOpen = false; });
    sheet->present<bool>();
}

} // namespace korvi::deliveries
