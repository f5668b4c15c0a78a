/*
 * Shows the cash the drawer should hold for the open session, takes the counted cash and closes
 * the session with it. The constructor listens to the live open-session source. When the session's
 * id or opening float changes, showSession swaps in a new live totals source. Both sources feed
 * showFigures, which also runs on every keystroke and redraws the expected amount and the
 * difference. confirm closes the session through runAction on the window, prints the final report,
 * shows a snack bar and then goes to "/cashier". DifferenceBox is the rounded box painted behind
 * the difference, and showFigures sets its colour.
 */
#include "features/cashier/cash_session/cash_close_screen.h"

#include "runtime/container/app_container.h"
#include "runtime/router/router.h"
#include "core/live/when_finished.h"
#include "core/receipt/cash_report.h"
#include "features/cashier/cash_session/cash_sheet_parts.h"
#include "features/cashier/cashier_widgets.h"
#include "features/common/sale_documents.h"
#include "l10n/app_localizations.h"
#include "ui/amount_text.h"
#include "ui/app_card.h"
#include "ui/app_colors.h"
#include "ui/app_text.h"
#include "ui/app_top_bar.h"
#include "ui/desktop_page.h"
#include "ui/first_field_focus.h"
#include "ui/icon_tile_button.h"
#include "ui/plain_widgets.h"
#include "ui/screen_action.h"
#include "ui/snack_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace korvi::cashier {

using namespace Qt::StringLiterals;

namespace {

// The fill behind a shortfall. Every other case, including an unreadable count, uses lightViolet.
constexpr QColor kPaleRed{0xFD, 0xEC, 0xEF};
// The difference while the count does not read.
const QString kNoDifference = u"\u2014"_s;

} // namespace

namespace internal {

// The box of the difference, pale red for a shortfall and pale accent otherwise.
class DifferenceBox : public QWidget
{
public:
    // The layout takes the child into the box. The 18 and 16 margins keep it clear of the 14-pixel
    // rounded corners.
    explicit DifferenceBox(QWidget *child)
    {
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(18, 16, 18, 16);
        column->addWidget(child);
    }

    void setColor(const QColor &color)
    {
        // update schedules a repaint. Without it the old fill would stay until something else
        // repainted the box.
        m_color = color;
        update();
    }
    QColor color() const { return m_color; }

protected:
    // A plain QWidget paints no background, so this rounded rectangle in m_color is the box's only
    // fill. Antialiasing smooths its curved corners.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_color);
        painter.drawRoundedRect(QRectF(rect()), 14, 14);
    }

private:
    QColor m_color = ui::colors::lightViolet;
};

} // namespace internal

CashCloseScreen::CashCloseScreen(app::AppContainer &container, app::Router &router, bool mandatory, QWidget *parent)
    : QWidget(parent)
    , m_container(container)
    , m_router(router)
    , m_mandatory(mandatory)
    , m_openSession(container.openSessionProvider())
    , m_topBar(new ui::AppTopBar(l10n::AppLocalizations::of().cashCloseTitle()))
{
    // A form opens with the focus in its first field.
    new ui::FirstFieldFocus(this);
    setObjectName(u"cash-close-screen"_s);
    m_topBar->setOnBack([this] { goBack(); });
    m_topBar->backButton()->setObjectName(u"cash-close-back"_s);

    // The content must be built before showSession runs, because showSession and showFigures write
    // to the widgets stored here.
    m_content = buildContent();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(internal::topBarRow(m_topBar));
    column->addWidget(new ui::DesktopPage(m_content), 1);

    // Every change of the open session goes through showSession, which also rebinds the totals.
    // The direct call below fills the screen from the current value.
    connect(m_openSession.get(), &core::LiveSourceBase::changed, this, &CashCloseScreen::showSession);
    showSession();
}

// Builds the expected-amount card, the counted field with its error line, the difference box and
// the confirm button. Each widget is kept in a member for showFigures and confirm. The constructor
// wraps the returned widget in a DesktopPage.
QWidget *CashCloseScreen::buildContent()
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(12);

    auto *theoreticalRow = new QWidget;
    auto *row = new QHBoxLayout(theoreticalRow);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(ui::styledLabel(texts.cashSheetTheoretical(), ui::AppText::po(600, 15)), 1);
    m_theoretical = new ui::AmountText(0, 22, 14, ui::colors::brandViolet);
    m_theoretical->setObjectName(u"cash-close-theoretical"_s);
    row->addWidget(m_theoretical);
    column->addWidget(new ui::AppCard(theoreticalRow, 18));
    column->addSpacing(8);

    column->addWidget(ui::styledLabel(texts.cashCloseCounted(), ui::AppText::po(700, 14)));
    m_counted = new QLineEdit(u"0"_s);
    m_counted->setObjectName(u"cash-close-counted"_s);
    // Selected, so that the first digit typed replaces the 0.
    m_counted->selectAll();
    m_counted->setPlaceholderText(texts.cashCloseCountedHint());
    m_counted->setMinimumHeight(56);
    // This is only a hint to input methods. The text is still checked by parseWholeAriary.
    m_counted->setInputMethodHints(Qt::ImhDigitsOnly);
    m_counted->setStyleSheet(
        ui::colors::css(u"QLineEdit { background: $white; border: 1px solid $line; border-radius: 12px;"
                        " padding: 0 16px; } QLineEdit:focus { border: 1.5px solid $brandViolet; }"_s));
    ui::AppText::po(700, 20).applyTo(m_counted);
    column->addWidget(m_counted);
    m_countedError = ui::fieldErrorLabel(u"cash-close-counted-error"_s);
    column->addWidget(m_countedError);
    internal::followAmountRefusal(m_counted, m_countedError);
    // Each edit recomputes the difference, and Enter confirms just as the button does.
    connect(m_counted, &QLineEdit::textChanged, this, &CashCloseScreen::showFigures);
    connect(m_counted, &QLineEdit::returnPressed, this, &CashCloseScreen::confirm);

    auto *difference = new QWidget;
    auto *differenceRow = new QHBoxLayout(difference);
    differenceRow->setContentsMargins(0, 0, 0, 0);
    m_differenceLabel = new QLabel;
    m_differenceLabel->setObjectName(u"cash-close-difference-label"_s);
    m_differenceValue = new QLabel;
    m_differenceValue->setObjectName(u"cash-close-difference-value"_s);
    m_differenceValue->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    differenceRow->addWidget(m_differenceLabel, 1);
    differenceRow->addWidget(m_differenceValue);
    m_differenceBox = new internal::DifferenceBox(difference);
    m_differenceBox->setObjectName(u"cash-close-difference"_s);
    column->addWidget(m_differenceBox);
    column->addSpacing(12);

    m_confirm = internal::greenButton(texts.cashCloseConfirm(), u"cash-close-confirm"_s);
    connect(m_confirm, &QPushButton::clicked, this, &CashCloseScreen::confirm);
    column->addWidget(m_confirm);
    column->addStretch(1);
    return content;
}

// With no session the result is 0. While the totals source has no value yet, it uses
// CashTotals::empty built from the session's opening float.
qint64 CashCloseScreen::theoretical() const
{
    if (!m_session)
        return 0;
    const auto &live = m_totals->value();
    return (live.hasValue() ? live.value() : core::CashTotals::empty(m_session->openingFloat)).theoretical();
}

QString CashCloseScreen::differenceLabel() const
{
    return m_differenceLabel->text();
}

QString CashCloseScreen::differenceText() const
{
    return m_differenceValue->text();
}

void CashCloseScreen::showSession()
{
    const auto &live = m_openSession->value();
    std::optional<data::CashSession> session = live.hasValue() ? live.value() : std::nullopt;
    // Totals are keyed by the pair of session id and opening float, so a change in either one
    // needs a new source.
    const bool sameSession = session && m_session && session->id == m_session->id &&
                             session->openingFloat == m_session->openingFloat;
    m_session = std::move(session);
    if (!sameSession) {
        m_totals.reset();
        if (m_session) {
            // The new source is fetched and connected only when the session differs. For the same
            // session the existing source and its connection stay in place.
            m_totals = m_container.cashTotalsProvider({m_session->id, m_session->openingFloat});
            connect(m_totals.get(), &core::LiveSourceBase::changed, this, &CashCloseScreen::showFigures);
        }
    }
    // The whole form hides while no session is open. showFigures then returns at once.
    m_content->setVisible(m_session.has_value());
    showFigures();
}

// Runs when the session changes, when the totals change and on every keystroke.
void CashCloseScreen::showFigures()
{
    if (!m_session)
        return;
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    const qint64 expected = theoretical();
    m_theoretical->setAmount(expected);
    // A count that does not read has no difference: any figure would come from part of
    // the text. The field says why and confirming is refused.
    const std::optional<qint64> counted = internal::parseWholeAriary(m_counted->text());
    // Empty or unreadable text, such as letters, clears the label and shows the dash in grey on
    // the violet box.
    if (!counted) {
        m_differenceLabel->setText(QString());
        m_differenceValue->setText(kNoDifference);
        ui::AppText::po(800, 18, ui::colors::mutedGrey).applyTo(m_differenceValue);
        m_differenceBox->setColor(ui::colors::lightViolet);
        return;
    }
    // The totals hold only the expected amount as their float, so variance compares the count with
    // that figure alone. A negative result is a shortfall, and anything else, zero included, is
    // shown as a surplus.
    const qint64 variance = core::CashTotals{.openingFloat = expected}.variance(*counted);
    const bool shortfall = variance < 0;
    const QColor ink = shortfall ? ui::colors::dangerRed : ui::colors::brandViolet;
    m_differenceLabel->setText(shortfall ? texts.cashCloseShortfall() : texts.cashCloseSurplus());
    m_differenceValue->setText(core::receipt::formatCashVariance(variance));
    ui::AppText::po(700, 15, ink).applyTo(m_differenceLabel);
    ui::AppText::po(800, 18, ink).applyTo(m_differenceValue);
    m_differenceBox->setColor(shortfall ? kPaleRed : ui::colors::lightViolet);
}

// With no session there is nothing to close, so even a mandatory screen goes straight to
// "/cashier". An ordinary screen pops its route and falls back to "/cashier" when pop reports
// nothing to pop.
void CashCloseScreen::goBack()
{
    if (!m_session) {
        m_router.go(u"/cashier"_s);
    } else if (m_mandatory) {
        leaveMandatoryClosure();
    } else if (!m_router.pop()) {
        m_router.go(u"/cashier"_s);
    }
}

void CashCloseScreen::leaveMandatoryClosure()
{
    // While a closing runs the way out is blocked, so the user cannot leave halfway through.
    if (m_busy)
        return;
    m_router.go(m_container.authControllerProvider().state().isAdmin() ? u"/home"_s : u"/products"_s);
}

// Returns silently while busy, with no session, or when nobody is signed in.
void CashCloseScreen::confirm()
{
    if (m_busy || !m_session)
        return;
    if (!m_container.authControllerProvider().state().isSignedIn())
        return;
    const std::optional<qint64> counted = internal::parseWholeAriary(m_counted->text());
    if (!counted) {
        // The field already says why under it.
        m_counted->setFocus();
        return;
    }
    // The callbacks may run after the screen is gone, so they reach it and the window only through
    // these guarded pointers. The container and router are held as references instead.
    QPointer<CashCloseScreen> self(this);
    QPointer<QWidget> window(this->window());
    app::AppContainer &container = m_container;
    app::Router &router = m_router;
    const qint64 count = *counted;
    // The window, not the screen, hears the end of the closing: in the till the screen
    // goes away as soon as no session is open, and the final report is printed anyway.
    ui::runAction(
        window.data(),
        [this, count] { return m_container.cashSessionRepositoryProvider()->closeSession(count, m_session->id); },
        [self, window, &container, &router, count](const data::CashSession &closed) {
            // The report is anchored on the screen if it still exists, and on the window
            // otherwise. If both are gone, nothing is printed.
            QWidget *anchor = self ? static_cast<QWidget *>(self) : window.data();
            if (!anchor)
                return;
            const QFuture<void> printed = common::printSessionReport(
                anchor, container, true, closed, data::CashSessionRepository::snapshotTotals(closed), count);
            // The snack bar and the route change wait until printing has finished. Each is skipped
            // if its widget has gone.
            core::whenFinished(printed, &router, [self, window, &router](QFuture<void>) {
                if (window)
                    ui::SnackBar::showMessage(window, l10n::AppLocalizations::of().cashCloseDone());
                if (self)
                    router.go(u"/cashier"_s);
            });
        },
        {.busy = [self](bool busy) {
            // The busy callback may also fire after the screen is destroyed, so it checks the
            // pointer first.
            if (self)
                self->setBusy(busy);
        }});
}

void CashCloseScreen::setBusy(bool busy)
{
    // A set flag makes confirm and leaveMandatoryClosure return early.
    m_busy = busy;
    // Drawn at half strength while the closing runs; a press then does nothing.
    internal::setInert(m_confirm, busy);
}

} // namespace korvi::cashier
