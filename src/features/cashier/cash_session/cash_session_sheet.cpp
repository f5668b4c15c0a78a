/*
 * Shows the running figures of an open cash session in a bottom sheet, with buttons to record a
 * movement, print an interim report or go to the closing. The sheet listens to the live totals for
 * the session's id and opening float and rebuilds its rows on each change. The movement and close
 * buttons only emit signals. showCashSessionSheet answers them by finishing this sheet, then
 * opening the movement sheet or pushing "/cash-session/close". Printing is handled inside the
 * sheet.
 */
#include "features/cashier/cash_session/cash_session_sheet.h"

#include "runtime/container/app_container.h"
#include "runtime/router/router.h"
#include "core/format/ariary.h"
#include "features/cashier/cash_session/cash_movement_sheet.h"
#include "features/cashier/cash_session/cash_sheet_parts.h"
#include "features/common/sale_documents.h"
#include "l10n/app_localizations.h"
#include "ui/app_colors.h"
#include "ui/bottom_sheet.h"

#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace korvi::cashier {

using namespace Qt::StringLiterals;
using internal::KvRow;

namespace {

// A one-pixel rule in the theme's line colour. showTotals places it above the expected-cash row.
QFrame *divider()
{
    auto *line = new QFrame;
    line->setFixedHeight(1);
    line->setStyleSheet(ui::colors::css(u"background: $line; border: none;"_s));
    return line;
}

} // namespace

CashSessionSheet::CashSessionSheet(app::AppContainer &container, const data::CashSession &session, QWidget *parent)
    : QWidget(parent)
    , m_container(container)
    , m_session(session)
    , m_totals(container.cashTotalsProvider({session.id, session.openingFloat}))
    , m_rows(new QVBoxLayout)
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    setObjectName(u"cash-session-sheet"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(internal::sheetGrabber());
    column->addWidget(internal::sheetTitle(texts.cashSheetSessionTitle()));
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(2);
    column->addLayout(m_rows);
    column->addSpacing(6);

    QPushButton *movement = internal::outlineButton(texts.cashSheetMovement(), u"cash-movement-button"_s);
    QPushButton *print = internal::outlineButton(texts.cashSheetPrintInterim(), u"cash-print-button"_s);
    QPushButton *close = internal::greenButton(texts.cashSheetClose(), u"cash-close-button"_s);
    column->addWidget(movement);
    column->addWidget(print);
    column->addWidget(close);
    connect(movement, &QPushButton::clicked, this, &CashSessionSheet::movementRequested);
    connect(print, &QPushButton::clicked, this, &CashSessionSheet::printInterimReport);
    connect(close, &QPushButton::clicked, this, &CashSessionSheet::closeRequested);

    // Each change of the totals rebuilds the rows. The direct call fills them from the current
    // value.
    connect(m_totals.get(), &core::LiveSourceBase::changed, this, &CashSessionSheet::showTotals);
    showTotals();
}

// While the live source has no value yet, this falls back to CashTotals::empty for the opening
// float, so the rows and the interim report still get figures.
core::CashTotals CashSessionSheet::shownTotals() const
{
    const auto &live = m_totals->value();
    return live.hasValue() ? live.value() : core::CashTotals::empty(m_session.openingFloat);
}

// Finds a row by its object name, such as "cash-row-cash". It returns null for an optional row
// that is not shown.
KvRow *CashSessionSheet::row(const QString &name) const
{
    return findChild<KvRow *>(name);
}

void CashSessionSheet::showTotals()
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    const core::CashTotals t = shownTotals();
    // Every refresh empties the layout, deleting the row widgets, the divider and the spacings.
    // This way rows that come and go leave nothing stale, and the spacing is not doubled.
    while (QLayoutItem *item = m_rows->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const auto add = [this](const QString &label, const QString &value, int flags, const char *name) {
        m_rows->addWidget(new KvRow(label, value, flags, QString::fromLatin1(name)));
    };
    add(texts.cashSheetFloat(), core::Ariary::format(t.openingFloat), KvRow::Plain, "cash-row-float");
    add(texts.cashSheetCollected(), core::Ariary::format(t.collectedTotal()), KvRow::Bold, "cash-row-collected");
    add(texts.cashSheetOfCash(), core::Ariary::format(t.salesCash), KvRow::Muted, "cash-row-cash");
    add(texts.cashSheetOfMobile(), core::Ariary::format(t.salesMobile), KvRow::Muted, "cash-row-mobile");
    // The card, expenses, outflows and inflows rows appear only when above 0. The float,
    // collected, cash, mobile, count and expected rows always show, even at 0.
    if (t.salesCard > 0)
        add(texts.cashSheetOfCard(), core::Ariary::format(t.salesCard), KvRow::Muted, "cash-row-card");
    add(texts.cashSheetSalesCount(), QString::number(t.salesCount), KvRow::Muted, "cash-row-count");
    if (t.cashExpenses > 0)
        add(texts.cashSheetExpenses(), internal::takenAmount(t.cashExpenses), KvRow::Plain, "cash-row-expenses");
    if (t.cashOut > 0)
        add(texts.cashSheetOutflows(), internal::takenAmount(t.cashOut), KvRow::Plain, "cash-row-out");
    if (t.cashIn > 0)
        add(texts.cashSheetInflows(), internal::addedAmount(t.cashIn), KvRow::Plain, "cash-row-in");
    m_rows->addSpacing(6);
    m_rows->addWidget(divider());
    m_rows->addSpacing(6);
    add(texts.cashSheetTheoretical(), core::Ariary::format(t.theoretical()), KvRow::Bold | KvRow::Big,
        "cash-row-theoretical");
}

void CashSessionSheet::printInterimReport()
{
    // The false flag and the missing count mark an interim report. It is printed from the figures
    // shown, not from a fresh read.
    common::printSessionReport(this, m_container, false, m_session, shownTotals(), std::nullopt);
}

QFuture<void> showCashSessionSheet(QWidget *from, app::AppContainer &container, app::Router &router,
                                   const data::CashSession &session)
{
    auto *content = new CashSessionSheet(container, session);
    auto *sheet = new ui::BottomSheet(content, from);
    // The opening widget may be gone by the time a movement is requested, so it is held by a
    // guarded pointer.
    QPointer<QWidget> origin(from);
    // The session is captured by value, so the movement sheet gets its own copy after this sheet
    // has finished.
    QObject::connect(content, &CashSessionSheet::movementRequested, sheet, [sheet, origin, &container, session] {
        // This sheet is finished before the next step, so it is no longer shown when the movement
        // sheet opens or the closing route is pushed.
        sheet->finish({});
        if (origin)
            showCashMovementSheet(origin, container, session);
    });
    QObject::connect(content, &CashSessionSheet::closeRequested, sheet, [sheet, &router] {
        sheet->finish({});
        router.push(u"/cash-session/close"_s);
    });
    // The bool is dropped, and the future only reports that the sheet has closed.
    return sheet->present<bool>().then([](std::optional<bool>) {});
}

} // namespace korvi::cashier
