#pragma once

#include "ui/app_card.h"

class QLabel;

namespace korvi::ui {
class ElidedLabel;
}

namespace korvi::reports {

// A section of the reports: a white card with a bold title, an optional one-line
// subtitle cut with an ellipsis, then the section's view taking the remaining height.
class ReportCard : public ui::AppCard
{
    Q_OBJECT

public:
    ReportCard(const QString &title, QWidget *body, const QString &name, QWidget *parent = nullptr);

    // Hidden while empty.
    void setSubtitle(const QString &text);

    QLabel *titleLabel() const { return m_title; }
    ui::ElidedLabel *subtitleLabel() const { return m_subtitle; }
    QWidget *body() const { return m_body; }

private:
    QLabel *m_title;
    ui::ElidedLabel *m_subtitle;
    QWidget *m_body;
};

} // namespace korvi::reports
