#pragma once

#include <QWidget>

class QLabel;

namespace korvi::ui {

class Spinner;

// The placeholder of a list that is loading: a violet spinner 44 wide over the
// label ("Chargement…" by default).
class LoadingState : public QWidget
{
    Q_OBJECT

public:
    explicit LoadingState(const QString &label = {}, QWidget *parent = nullptr);

    QLabel *label() const { return m_label; }
    Spinner *spinner() const { return m_spinner; }

private:
    Spinner *m_spinner;
    QLabel *m_label;
};

} // namespace korvi::ui
