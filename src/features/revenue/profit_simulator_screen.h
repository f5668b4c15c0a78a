/*
 * Declares the profit simulator screen. Two slider cards set the price and volume changes, which
 * are held in m_priceChange and m_volumeChange and exposed through the two getters. Two result
 * cards, one for the actual figures and one for the forecast, are filled by showFigures from a
 * core::Profitability. The period summary comes from a shared live source for m_range, and m_gate
 * sits in front of the content. The screen keeps references to the container and the router, so
 * both must outlive it.
 */
#pragma once

#include "core/live/live_source.h"
#include "core/reports/date_time_range.h"
#include "core/reports/profitability.h"
#include "data/repositories/reports/period_summary.h"

#include <QWidget>
#include <memory>

class QLabel;
class QSlider;

namespace korvi::app {
class AppContainer;
class Router;
} // namespace korvi::app

namespace korvi::revenue {

class AdminGate;

// "/profit-simulator": the month's real figures beside a forecast with changed
// selling prices and sales volume. Nothing is written. The figures show the
// shop's margins, so anyone but an administrator reads "Réservé à l'administrateur".
class ProfitSimulatorScreen : public QWidget
{
    Q_OBJECT

public:
    ProfitSimulatorScreen(app::AppContainer &container, app::Router &router, QWidget *parent = nullptr);
    ~ProfitSimulatorScreen() override;

    double priceChange() const { return m_priceChange; }
    double volumeChange() const { return m_volumeChange; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    // Pairs a slider with the label that shows its value, and keeps the minimum passed to
    // sliderCard.
    struct SliderCard
    {
        QLabel *value = nullptr;
        QSlider *slider = nullptr;
        int minimum = 0;
    };
    struct ResultCard
    {
        QLabel *sold = nullptr;
        QLabel *margin = nullptr;
        QLabel *profit = nullptr;
        QLabel *breakEven = nullptr;
    };

    QWidget *buildContent();
    // `state` is taken by reference, so the card is tied to a member double that must live as long
    // as the screen.
    QWidget *sliderCard(const QString &label, const QString &key, int minimum, double initial, SliderCard &card,
                        double &state);
    QWidget *resultCard(const QString &title, const QString &key, bool highlighted, ResultCard &card);
    static void showFigures(const ResultCard &card, const core::Profitability &figures);
    void rebuild();
    void back();

    app::AppContainer &m_container;
    app::Router &m_router;
    double m_priceChange = 10;
    double m_volumeChange = 0;
    core::DateTimeRange m_range;
    std::shared_ptr<core::LiveSource<data::PeriodSummary>> m_summary;
    AdminGate *m_gate = nullptr;
    SliderCard m_priceCard;
    SliderCard m_volumeCard;
    ResultCard m_actualCard;
    ResultCard m_forecastCard;
};

} // namespace korvi::revenue
