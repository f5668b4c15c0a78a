/*
 * An administrator-only what-if screen. Two sliders move price and sales volume in 5-point steps,
 * and two cards show this month's real profitability beside the forecast for those changes.
 * rebuild is the single refresh path: it is called on construction, on each show, on a user
 * change, on each slider move and on each change of the month's live summary. It keeps one summary
 * source per month range and subscribes again only when the clock moves into a new month.
 */
#include "features/revenue/profit_simulator_screen.h"

#include "core/reports/report_ranges.h"
#include "features/revenue/admin_gate.h"
#include "features/revenue/profit_simulator_rules.h"
#include "runtime/container/app_container.h"
#include "runtime/router/router.h"
#include "ui/app_card.h"
#include "ui/app_colors.h"
#include "ui/app_text.h"
#include "ui/app_top_bar.h"

#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QScrollArea>
#include <QShortcut>
#include <QSlider>
#include <QVBoxLayout>

namespace korvi::revenue {

ProfitSimulatorScreen::ProfitSimulatorScreen(app::AppContainer &container, app::Router &router, QWidget *parent)
    : QWidget(parent)
    , m_container(container)
    , m_router(router)
{
    setObjectName(QStringLiteral("ProfitSimulatorScreen"));
    auto *fill = new QVBoxLayout(this);
    fill->setContentsMargins(0, 0, 0, 0);
    // The gate wraps the content, and rebuild asks it whether to read anything.
    m_gate = new AdminGate(container.authControllerProvider(), QStringLiteral("simulator-admin-only"));
    m_gate->setContent(buildContent());
    fill->addWidget(m_gate);
    // Escape and Alt+Left both leave the screen, as the top bar's back button does.
    for (const QKeySequence &keys : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::ALT | Qt::Key_Left)})
        connect(new QShortcut(keys, this), &QShortcut::activated, this, &ProfitSimulatorScreen::back);
    // After a user change, rebuild reads again only if the gate now answers isAdmin.
    connect(m_gate, &AdminGate::userChanged, this, &ProfitSimulatorScreen::rebuild);
    rebuild();
}

ProfitSimulatorScreen::~ProfitSimulatorScreen() = default;

void ProfitSimulatorScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The month follows the date when the screen shows again.
    rebuild();
}

QWidget *ProfitSimulatorScreen::buildContent()
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *bar = new ui::AppTopBar(QStringLiteral("Simulation de rentabilité"));
    bar->setObjectName(QStringLiteral("simulator-top-bar"));
    bar->setFixedHeight(64);
    bar->setOnBack([this] { back(); });
    column->addWidget(bar);

    auto *body = new QWidget;
    auto *rows = new QVBoxLayout(body);
    rows->setContentsMargins(16, 8, 16, 24);
    rows->setSpacing(14);
    rows->addWidget(ui::styledLabel(QStringLiteral("Testez un changement de prix sans modifier votre catalogue."),
                                    ui::AppText::po(500, 14, ui::colors::bodyGrey)));
    rows->addWidget(sliderCard(QStringLiteral("Variation du prix"), QStringLiteral("simulator-price"), -50,
                               m_priceChange, m_priceCard, m_priceChange));
    rows->addWidget(sliderCard(QStringLiteral("Variation estimée des ventes"), QStringLiteral("simulator-volume"), -100,
                               m_volumeChange, m_volumeCard, m_volumeChange));
    auto *results = new QHBoxLayout;
    results->setSpacing(12);
    results->addWidget(resultCard(QStringLiteral("Résultat réel"), QStringLiteral("simulator-actual"), false,
                                  m_actualCard),
                       1);
    results->addWidget(resultCard(QStringLiteral("Prévision"), QStringLiteral("simulator-forecast"), true,
                                  m_forecastCard),
                       1);
    rows->addLayout(results);
    QLabel *note = ui::styledLabel(
        QStringLiteral("Cette estimation suppose que les quantités évoluent selon votre hypothèse. "
                       "Une hausse de prix peut modifier la demande réelle."),
        ui::AppText::po(500, 12, ui::colors::mutedGrey), QStringLiteral("simulator-note"));
    note->setWordWrap(true);
    rows->addWidget(note);
    rows->addStretch(1);

    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    // Tab goes to the sliders: the page around them is no stop without a mark.
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setWidget(body);
    column->addWidget(scroll, 1);
    return content;
}

QWidget *ProfitSimulatorScreen::sliderCard(const QString &label, const QString &key, int minimum, double initial,
                                           SliderCard &card, double &state)
{
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    auto *head = new QHBoxLayout;
    head->addWidget(ui::styledLabel(label, ui::AppText::po(600, 14)), 1);
    card.value = ui::styledLabel(sliderValueText(initial), ui::AppText::po(700, 15, ui::colors::brandViolet),
                                 key + QStringLiteral("-value"));
    head->addWidget(card.value);
    column->addLayout(head);
    // The slider counts divisions of 5 points from the card's minimum.
    card.minimum = minimum;
    card.slider = new QSlider(Qt::Horizontal);
    card.slider->setObjectName(key);
    // Example: the price card, with minimum -50, gets 30 divisions.
    card.slider->setRange(0, sliderDivisions(minimum));
    // Page Up and Page Down move one 5-point step.
    card.slider->setPageStep(1);
    // lround picks the nearest position: 0 % on the price card is position 10, and 0 % on the
    // volume card is position 20.
    card.slider->setValue(static_cast<int>(std::lround((initial - minimum) / 5.0)));
    column->addWidget(card.slider);
    // The lambda keeps references to the card and state members, which live as long as the screen
    // that owns the slider.
    connect(card.slider, &QSlider::valueChanged, this, [this, &card, &state](int position) {
        // Example: the volume card at position 18 gives -100 + 90 = -10 %.
        state = card.minimum + 5.0 * position;
        card.value->setText(sliderValueText(state));
        rebuild();
    });
    return new ui::AppCard(body, 16);
}

QWidget *ProfitSimulatorScreen::resultCard(const QString &title, const QString &key, bool highlighted,
                                           ResultCard &card)
{
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->addWidget(ui::styledLabel(title, ui::AppText::po(700, 15)));
    // Each line adds a caption and an empty value label named from the card key, such as
    // "simulator-forecast-break-even"; showFigures fills in the values later.
    const auto line = [&](const QString &caption, const QString &name) {
        column->addSpacing(6);
        column->addWidget(ui::styledLabel(caption, ui::AppText::po(500, 12, ui::colors::mutedGrey)));
        QLabel *value = ui::styledLabel(QString(), ui::AppText::po(700, 15), key + QLatin1Char('-') + name);
        column->addWidget(value);
        return value;
    };
    card.sold = line(QStringLiteral("Vendu"), QStringLiteral("sold"));
    card.margin = line(QStringLiteral("Marge brute"), QStringLiteral("margin"));
    card.profit = line(QStringLiteral("Votre bénéfice estimé"), QStringLiteral("profit"));
    card.breakEven = line(QStringLiteral("Seuil de rentabilité"), QStringLiteral("break-even"));
    // Only the forecast card is drawn highlighted in violet.
    auto *box = highlighted ? new ui::AppCard(body, 16, ui::colors::lightViolet, 16, ui::colors::brandViolet)
                            : new ui::AppCard(body, 16);
    box->setObjectName(key);
    return box;
}

void ProfitSimulatorScreen::showFigures(const ResultCard &card, const core::Profitability &figures)
{
    const ResultCardLines lines = resultCardLines(figures);
    card.sold->setText(lines.sold);
    card.margin->setText(lines.margin);
    card.profit->setText(lines.profit);
    card.breakEven->setText(lines.breakEven);
}

void ProfitSimulatorScreen::rebuild()
{
    // For anyone but an administrator nothing is read or written, and a summary source already
    // taken is kept.
    if (!m_gate->isAdmin())
        return;
    const core::DateTimeRange range = core::monthRange(m_container.clockProvider()());
    // Comparing ranges lets slider moves reuse the same source; a new source is taken only on the
    // first run or when the month has changed.
    if (!m_summary || range != m_range) {
        if (m_summary)
            disconnect(m_summary.get(), nullptr, this, nullptr);
        m_range = range;
        m_summary = m_container.periodSummaryProvider(range);
        connect(m_summary.get(), &core::LiveSourceBase::changed, this, &ProfitSimulatorScreen::rebuild);
    }
    // Still loading or failed: every figure counts as 0.
    const core::Profitability actual =
        m_summary->value().hasValue() ? m_summary->value().value().profitability() : core::Profitability{};
    showFigures(m_actualCard, actual);
    // The forecast is always derived from the actual figures just shown, so both cards move
    // together when the summary changes.
    showFigures(m_forecastCard, simulatorForecast(m_priceChange, actual, m_volumeChange));
}

void ProfitSimulatorScreen::back()
{
    // When there is nothing to pop, the screen goes home.
    if (!m_router.pop())
        m_router.go(QStringLiteral("/home"));
}

} // namespace korvi::revenue
