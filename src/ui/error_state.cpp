/*
 * Builds the placeholder of a list that failed to load: a painted ErrorMark, the shared title and
 * message labels, and an outlined retry button stacked in a centred column. The button calls the
 * stored onRetry callback. The one-argument constructor passes the localized shared texts to the
 * full one.
 */
#include "ui/error_state.h"

#include "l10n/app_localizations.h"
#include "ui/app_colors.h"
#include "ui/app_fonts.h"
#include "ui/list_state_parts.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace korvi::ui {

namespace {

// A red disc with a white "!" inside a pale red ring.
class ErrorMark : public QWidget
{
public:
    ErrorMark()
    {
        // The ring fills the whole 72 square; the disc inside it is 44 across, 14 in from each
        // side.
        setFixedSize(72, 72);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        QColor ring = colors::dangerRed;
        // An alpha of 36 out of 255 turns the same red into a pale ring.
        ring.setAlpha(36);
        painter.setBrush(ring);
        painter.drawEllipse(QRectF(rect()));
        painter.setBrush(colors::dangerRed);
        painter.drawEllipse(QRectF(rect()).adjusted(14, 14, -14, -14));
        painter.setPen(Qt::white);
        painter.setFont(appFont(800, 24));
        painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("!"));
    }
};

} // namespace

ErrorState::ErrorState(const QString &title, const QString &message, const QString &retryLabel,
                       std::function<void()> onRetry, QWidget *parent)
    : QWidget(parent)
    , m_title(stateTitle(title))
    , m_message(stateMessage(message))
    , m_retry(new QPushButton(retryLabel))
    , m_onRetry(std::move(onRetry))
{
    QVBoxLayout *column = centredColumn(this, 30);
    column->addWidget(new ErrorMark, 0, Qt::AlignHCenter);
    column->addSpacing(16);
    column->addWidget(m_title);
    column->addSpacing(6);
    column->addWidget(m_message);
    column->addSpacing(18);
    m_retry->setCursor(Qt::PointingHandCursor);
    // Styled inline as a white button with red text and a pale red border, with a light red tint
    // on hover.
    m_retry->setStyleSheet(QStringLiteral(
        "QPushButton { background: #FFFFFF; color: #E23D5A; border: 1px solid #F6C5CE; border-radius: 12px;"
        " padding: 9px 22px; font-weight: 800; }"
        "QPushButton:hover { background: #FDF1F3; }"));
    column->addWidget(m_retry, 0, Qt::AlignHCenter);
    connect(m_retry, &QPushButton::clicked, this, [this] {
        // An empty callback leaves the click without effect instead of throwing
        // std::bad_function_call.
        if (m_onRetry)
            m_onRetry();
    });
}

ErrorState::ErrorState(std::function<void()> onRetry, QWidget *parent)
    : ErrorState(l10n::AppLocalizations::of().errorStateTitle(), l10n::AppLocalizations::of().errorStateMessage(),
                 l10n::AppLocalizations::of().errorStateRetry(), std::move(onRetry), parent)
{
}

} // namespace korvi::ui
