#pragma once

#include "ui/app_card.h"

#include <optional>

class QAbstractButton;
class QLabel;

namespace korvi::ui {
class AppIcon;
}

namespace korvi::reports {

// "Impôt estimé": the tax due on the period's revenue and on its year's, at the rate
// the shop entered in its settings; an indication, not a declaration. Without a rate
// it offers "Régler mon taux". With one, its header opens and closes the amounts;
// it starts closed and stays as the user left it when the amounts change.
class ReportTaxSection : public ui::AppCard
{
    Q_OBJECT

public:
    explicit ReportTaxSection(QWidget *parent = nullptr);

    // Both none when the shop has no rate.
    void setAmounts(std::optional<qint64> periodTax, std::optional<qint64> yearTax);
    bool expanded() const { return m_expanded; }
    void setExpanded(bool expanded);

    QAbstractButton *header() const { return m_header; }
    QAbstractButton *setRateLink() const { return m_setRate; }
    QWidget *body() const { return m_body; }
    QLabel *periodAmount() const { return m_periodAmount; }
    QLabel *yearAmount() const { return m_yearAmount; }
    QLabel *noRateLabel() const { return m_noRate; }

signals:
    void setRateRequested();

private:
    void refresh();

    std::optional<qint64> m_periodTax;
    std::optional<qint64> m_yearTax;
    bool m_expanded = false;
    QAbstractButton *m_header;
    ui::AppIcon *m_arrow;
    QLabel *m_noRate;
    QAbstractButton *m_setRate;
    QWidget *m_body;
    QLabel *m_periodAmount;
    QLabel *m_yearAmount;
};

} // namespace korvi::reports
