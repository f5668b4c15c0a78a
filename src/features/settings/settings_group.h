#pragma once

#include <QWidget>

class QVBoxLayout;

namespace korvi::settings {

class SettingsRow;

// A titled group of settings rows: the title in upper case above a white card with a
// light border, the rows separated by thin dividers.
class SettingsGroup : public QWidget
{
    Q_OBJECT

public:
    explicit SettingsGroup(const QString &title, QWidget *parent = nullptr);

    // Adds `row` at the end of the card.
    void addRow(SettingsRow *row);

private:
    QWidget *m_card;
    QVBoxLayout *m_rows;
};

} // namespace korvi::settings
