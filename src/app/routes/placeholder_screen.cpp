#include "app/routes/placeholder_screen.h"

#include "l10n/app_localizations.h"
#include "ui/app_top_bar.h"

#include <QLabel>
#include <QVBoxLayout>

namespace korvi::app {

PlaceholderScreen::PlaceholderScreen(const QString &screenName, const QString &location, QVariantMap arguments,
                                     QWidget *parent)
    : QWidget(parent)
    , m_arguments(std::move(arguments))
{
    setObjectName(screenName);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new ui::AppTopBar(screenName, location));
    auto *soon = new QLabel(l10n::AppLocalizations::of().screenComingSoon());
    soon->setAlignment(Qt::AlignCenter);
    layout->addStretch(1);
    layout->addWidget(soon);
    for (auto it = m_arguments.cbegin(); it != m_arguments.cend(); ++it) {
        auto *line = new QLabel(it.key() + QStringLiteral(" : ") + it.value().toString());
        line->setTextFormat(Qt::PlainText);
        line->setAlignment(Qt::AlignCenter);
        layout->addWidget(line);
    }
    layout->addStretch(2);
}

} // namespace korvi::app
