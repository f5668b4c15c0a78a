#pragma once

#include "ui/app_card.h"

#include <QString>

class QAbstractButton;

namespace korvi::ui {
class ElidedLabel;
class IconTileButton;
} // namespace korvi::ui

namespace korvi::reports {

// Names the period shown between an arrow to the period before and one to the period
// after; a click on the name opens the date or range picker. It only draws and calls
// back: the screen keeps the period.
class ReportPeriodNavigator : public ui::AppCard
{
    Q_OBJECT

public:
    explicit ReportPeriodNavigator(QWidget *parent = nullptr);

    void setLabel(const QString &label);
    QString label() const;
    // Without a next period the right arrow is grey and does nothing.
    void setHasNext(bool hasNext);
    bool hasNext() const { return m_hasNext; }
    // Both arrows are hidden on the free range.
    void setShowArrows(bool show);

    ui::IconTileButton *previousButton() const { return m_previous; }
    ui::IconTileButton *nextButton() const { return m_next; }
    QAbstractButton *labelButton() const { return m_labelButton; }

signals:
    void previousRequested();
    void nextRequested();
    void labelRequested();

private:
    ui::IconTileButton *m_previous;
    ui::IconTileButton *m_next;
    QAbstractButton *m_labelButton;
    ui::ElidedLabel *m_label;
    bool m_hasNext = true;
};

} // namespace korvi::reports
