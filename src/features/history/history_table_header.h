#pragma once

#include <QWidget>

namespace korvi::history {

// The titles of the administrator's sales table, over its lines: "Heure", "Reçu",
// "Client", "Paiement" and "Total" (right-aligned), in the columns of the lines.
class HistoryTableHeader : public QWidget
{
    Q_OBJECT

public:
    explicit HistoryTableHeader(QWidget *parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace korvi::history
