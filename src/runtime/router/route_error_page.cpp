/*
 * Lays out the not-found page as a top bar, then the message and the location in the middle, with
 * the home button under them; a click on the button runs the handler that the caller passed in.
 */
#include "runtime/router/route_error_page.h"

#include "l10n/app_localizations.h"
#include "ui/app_top_bar.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace korvi::app {

RouteErrorPage::RouteErrorPage(const QString &location, std::function<void()> onHome, QWidget *parent)
    : QWidget(parent)
    , m_location(new QLabel(location))
    , m_home(new QPushButton(l10n::AppLocalizations::of().routeNotFoundHome()))
    , m_onHome(std::move(onHome))
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    setObjectName(QStringLiteral("routeErrorPage"));
    m_location->setObjectName(QStringLiteral("routeErrorLocation"));
    // The location is shown as plain text, so any markup-like characters in it appear literally
    // instead of being read as rich text.
    m_location->setTextFormat(Qt::PlainText);
    m_location->setAlignment(Qt::AlignCenter);
    m_home->setObjectName(QStringLiteral("routeErrorHome"));

    auto *message = new QLabel(texts.routeNotFoundMessage());
    message->setAlignment(Qt::AlignCenter);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new ui::AppTopBar(texts.routeNotFoundTitle()));
    layout->addStretch(1);
    layout->addWidget(message);
    layout->addWidget(m_location);
    layout->addWidget(m_home, 0, Qt::AlignHCenter);
    // A stretch of 1 above and 2 below sets the block about a third of the way down the spare
    // height, not in the middle.
    layout->addStretch(2);
    connect(m_home, &QPushButton::clicked, this, [this] { m_onHome(); });
}

} // namespace korvi::app
