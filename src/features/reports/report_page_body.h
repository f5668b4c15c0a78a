#pragma once

#include <QWidget>

namespace korvi::reports {

// The scrolling body of the reports page. Inside a resizable scroll area it asks, at a
// given width, for the least height its sections need, not for their full height: a
// window too short for the page scrolls by what is missing, and the sections share
// whatever room a taller window gives. A tile label still gets the lines it needs at
// the width, since the least height counts them.
class ReportPageBody : public QWidget
{
    Q_OBJECT

public:
    using QWidget::QWidget;

    int heightForWidth(int width) const override;
};

} // namespace korvi::reports
