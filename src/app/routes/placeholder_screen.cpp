/*
 * Lays out a screen holding only a top bar and a centred message. The bar gets a back action only
 * when `back` holds a function. An empty message is replaced by the localized coming-soon text.
 * The location and arguments are stored only to be read back through location() and arguments().
 */
#include "app/routes/placeholder_screen.h"

#include "l10n/app_localizations.h"
#include "ui/app_colors.h"
#include "ui/app_text.h"
#include "ui/app_top_bar.h"
#include "ui/icon_tile_button.h"

#include <QLabel>
#include <QVBoxLayout>

namespace korvi::app {

PlaceholderScreen::PlaceholderScreen(const QString &screenName, const QString &location, QVariantMap arguments,
                                     std::function<void()> back, const QString &message, QWidget *parent)
    : QWidget(parent)
    , m_location(location)
    , m_arguments(std::move(arguments))
{
    setObjectName(screenName);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 24);
    // The top bar is given an empty title.
    auto *top = new ui::AppTopBar(QString());
    top->setObjectName(QStringLiteral("placeholder-top-bar"));
    if (back) {
        top->setOnBack(std::move(back));
        // The back button is named only when a back action exists; otherwise it is left as it is.
        top->backButton()->setObjectName(QStringLiteral("placeholder-back"));
    }
    layout->addWidget(top);
    auto *text = new QLabel(message.isEmpty() ? l10n::AppLocalizations::of().screenComingSoon() : message);
    text->setObjectName(QStringLiteral("placeholder-message"));
    // Plain text, so a message containing markup characters is shown literally rather than
    // rendered.
    text->setTextFormat(Qt::PlainText);
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    ui::AppText::po(600, 16, ui::colors::mutedGrey).applyTo(text);
    // Stretches of 1 above and 2 below put the message about a third of the way down the free
    // space.
    layout->addStretch(1);
    layout->addWidget(text);
    layout->addStretch(2);
}

} // namespace korvi::app
