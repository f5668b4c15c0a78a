/*
 * Builds a titled group: an upper-case heading above a bordered white card, whose own vertical
 * layout stacks the rows given to addRow, with a one-pixel divider put before every row after the
 * first.
 */
#include "features/settings/settings_group.h"

#include "features/settings/settings_row.h"
#include "ui/app_colors.h"
#include "ui/app_text.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

namespace korvi::settings {

SettingsGroup::SettingsGroup(const QString &title, QWidget *parent)
    : QWidget(parent)
    , m_card(new QFrame)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    QLabel *heading = ui::styledLabel(title.toUpper(), ui::AppText::po(700, 11.5, ui::colors::mutedGrey, std::nullopt, 0.8),
                                      QStringLiteral("settings-group-title"));
    heading->setContentsMargins(4, 0, 0, 0);
    column->addWidget(heading);

    m_card->setObjectName(QStringLiteral("settings-group-card"));
    m_card->setStyleSheet(QStringLiteral("QFrame#settings-group-card { background: %1; border: 1px solid %2;"
                                         " border-radius: 14px; }")
                              .arg(ui::colors::white.name(), ui::colors::line.name()));
    // The rows go into the card's layout, not the outer column, so they sit inside the border; the
    // side margins of 1 match the 1px border.
    m_rows = new QVBoxLayout(m_card);
    m_rows->setContentsMargins(1, 4, 1, 4);
    m_rows->setSpacing(0);
    column->addWidget(m_card);
}

void SettingsGroup::addRow(SettingsRow *row)
{
    // count() includes dividers already added, so only the first row comes without one: rows A, B,
    // C give A, divider, B, divider, C.
    if (m_rows->count() > 0) {
        auto *divider = new QFrame;
        divider->setObjectName(QStringLiteral("settings-divider"));
        divider->setFixedHeight(1);
        divider->setStyleSheet(QStringLiteral("QFrame#settings-divider { background: %1; border: none; }")
                                   .arg(ui::colors::line.name()));
        m_rows->addWidget(divider);
    }
    m_rows->addWidget(row);
}

} // namespace korvi::settings
