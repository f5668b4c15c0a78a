#pragma once

#include "core/live/live_source.h"
#include "data/repositories/reports/month_bucket.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <memory>

class QVBoxLayout;

namespace korvi::app {
class AppContainer;
}

namespace korvi::revenue {

class ProductMonthsChart;

// A product's net revenue over the last twelve months, the current one last, as bars,
// then the figures of its three latest months. It only reads, and follows the sales as
// they are recorded or cancelled.
class ProductMonthsSheet : public QWidget
{
    Q_OBJECT

public:
    ProductMonthsSheet(app::AppContainer &container, const QString &productId, const QString &name,
                       QWidget *parent = nullptr);
    ~ProductMonthsSheet() override;

    ProductMonthsChart *chart() const { return m_chart; }

    // Opens the sheet over the window of `context`; it closes like any sheet.
    static void open(app::AppContainer &container, const QString &productId, const QString &name, QWidget *context);

private:
    void rebuild();

    app::AppContainer &m_container;
    std::shared_ptr<core::LiveSource<QList<data::MonthBucket>>> m_months;
    QDateTime m_currentMonth;
    ProductMonthsChart *m_chart = nullptr;
    QVBoxLayout *m_lines = nullptr;
};

} // namespace korvi::revenue
