/*
 * Builds the small pieces the authentication screens make their forms from: a painted logo tile,
 * aligned labels, link-styled buttons, captioned fields, a six-digit PIN field and a show or hide
 * toggle for passwords. placeInAuthFrame wraps a finished form in a transparent scroll area inside
 * the desktop frame's card and installs a layout on the screen. It must therefore be called once
 * per screen, after the content is built. The remaining helpers give a button its busy look, tell
 * whether a backend client exists and pass failures to the core error log.
 */
#include "features/auth/auth_widgets.h"

#include "core/error/error_of.h"
#include "runtime/container/app_container.h"
#include "l10n/app_localizations.h"
#include "ui/app_colors.h"
#include "ui/app_gradients.h"
#include "ui/app_icon.h"
#include "ui/app_icons.h"
#include "ui/app_theme.h"
#include "ui/auth_field.h"
#include "ui/auth_label.h"
#include "ui/desktop_auth_frame.h"
#include "ui/dialog_parts.h"
#include "ui/icon_tile_button.h"

#include <QDebug>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QVBoxLayout>

namespace korvi::auth::internal {

namespace {

// The logo: a white shopping bag on a rounded square of the brand gradient.
class LogoTile : public QWidget
{
public:
    // The size is fixed at 64 so that the paint code's 16-pixel inset centres the 32-pixel bag: 16
    // + 32 + 16 = 64.
    LogoTile() { setFixedSize(64, 64); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        // The gradient is computed over the tile's own rectangle, so it spans the whole rounded
        // square.
        painter.setBrush(ui::brandGradient(QRectF(rect())));
        painter.drawRoundedRect(QRectF(rect()), 18, 18);
        // The icon is rasterised at the widget's device pixel ratio so it stays sharp on high-DPI
        // screens.
        painter.drawPixmap(16, 16, ui::AppIcon::pixmap(QByteArray(ui::icons::shoppingBag), 32, ui::colors::white,
                                                       devicePixelRatioF()));
    }
};

} // namespace

QLabel *styledLabel(const QString &text, const ui::TextStyle &style, Qt::Alignment alignment, bool wrap)
{
    QLabel *label = ui::styledLabel(text, style);
    // Vertical centring is added only when the caller gave no vertical flag. AlignCenter already
    // holds AlignVCenter and is kept as is, while AlignLeft becomes AlignLeft | AlignVCenter.
    label->setAlignment((alignment & Qt::AlignVertical_Mask) ? alignment : alignment | Qt::AlignVCenter);
    label->setWordWrap(wrap);
    return label;
}

QPushButton *linkButton(const QString &text)
{
    auto *button = new QPushButton(text);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    // Not an auto-default button, so pressing Enter in a field never triggers this link in place
    // of the screen's default button.
    button->setAutoDefault(false);
    ui::AppText::po(600, 13, ui::colors::brandViolet).applyTo(button);
    // The stylesheet removes the push button's frame and background so only the violet text shows,
    // and the 4px padding keeps a small click area around it.
    button->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; color: %1; padding: 4px; }")
                              .arg(ui::colors::brandViolet.name()));
    return button;
}

QWidget *logoHeader(const QString &subtitle)
{
    auto *header = new QWidget;
    auto *column = new QVBoxLayout(header);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(new LogoTile, 0, Qt::AlignHCenter);
    column->addSpacing(6);
    column->addWidget(styledLabel(l10n::AppLocalizations::of().brandName(), ui::AppText::po(800, 24), Qt::AlignCenter));
    // With an empty subtitle the header holds only the tile and the title.
    if (!subtitle.isEmpty())
        column->addWidget(styledLabel(subtitle, ui::AppText::po(500, 13, ui::colors::mutedGrey), Qt::AlignCenter, true));
    return header;
}

void placeInAuthFrame(QWidget *screen, QWidget *content, int cardWidth, int cardHeight)
{
    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    // Resizable with the horizontal bar off: the content is held to the viewport's width and can
    // scroll only vertically.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab goes to the screen's controls, each scrolled into view: no stop without a mark.
    scroll->setFocusPolicy(Qt::NoFocus);
    // Both the scroll area and its viewport widget are made transparent so the frame's card shows
    // through. The thin bar is inset 14 px at the top and bottom and 4 px from the right, and its
    // arrow buttons collapse to zero height.
    scroll->setStyleSheet(ui::colors::css(
        QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"
                       " QScrollBar:vertical { width: 6px; background: transparent; margin: 14px 4px 14px 0; }"
                       " QScrollBar::handle:vertical { background: $lilacLine; border-radius: 3px; min-height: 32px; }"
                       " QScrollBar::add-line, QScrollBar::sub-line { height: 0; }"
                       " QScrollBar::add-page, QScrollBar::sub-page { background: transparent; }")));
    // Translucent so the content does not paint its own background over the card.
    content->setAttribute(Qt::WA_TranslucentBackground);
    scroll->setWidget(content);
    // This installs a layout on `screen`. The screen must not already have one, because Qt refuses
    // a second layout on the same widget.
    auto *layout = new QVBoxLayout(screen);
    layout->setContentsMargins(0, 0, 0, 0);
    // The scroll area sits inside the card, so a form taller than cardHeight can still be reached.
    layout->addWidget(new ui::DesktopAuthFrame(scroll, cardWidth, cardHeight));
}

QWidget *labelledField(const QString &caption, ui::AuthField *field)
{
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(7);
    column->addWidget(new ui::AuthLabel(caption));
    column->addWidget(field);
    return box;
}

ui::AuthField *pinField()
{
    auto *field = new ui::AuthField(6);
    QLineEdit *edit = field->lineEdit();
    // The maximum length and the regular expression both cap input at six digits. The expression
    // allows 0 to 6 characters so that an empty or partial PIN is acceptable while typing, and a
    // letter such as the "a" in "12a" is refused as it is typed.
    edit->setMaxLength(6);
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,6}")), edit));
    // This only asks for a digit keyboard where a virtual keyboard exists; the validator is what
    // refuses other characters.
    edit->setInputMethodHints(Qt::ImhDigitsOnly);
    field->setObscured(true);
    return field;
}

void addPasswordToggle(ui::AuthField *field)
{
    auto *eye = new ui::IconTileButton(QByteArray(ui::icons::eyeOff), 32, 18);
    eye->setObjectName(QStringLiteral("password-toggle"));
    eye->setToolTip(l10n::AppLocalizations::of().authShowPassword());
    eye->setCursor(Qt::PointingHandCursor);
    // The field starts hidden, matching the crossed-eye icon the button is created with.
    field->setObscured(true);
    field->setSuffix(eye);
    QObject::connect(eye, &QAbstractButton::clicked, field, [field, eye] {
        // The state is read from the echo mode instead of a separate flag, so the toggle stays
        // right even if something else calls setObscured.
        const bool hidden = field->lineEdit()->echoMode() != QLineEdit::Normal;
        // Flips the state. When the text was hidden, setObscured(false) shows it, and the icon
        // below is chosen from the state before the flip.
        field->setObscured(!hidden);
        // A crossed eye while the text is hidden.
        eye->setSvg(QByteArray(hidden ? ui::icons::eye : ui::icons::eyeOff));
    });
}

void setDimmed(QPushButton *button, bool dimmed)
{
    if (dimmed) {
        // The effect is parented to the button, and setGraphicsEffect deletes any effect already
        // set, so dimming twice does not stack effects.
        auto *effect = new QGraphicsOpacityEffect(button);
        effect->setOpacity(0.6);
        button->setGraphicsEffect(effect);
    } else {
        // Passing null removes the current effect and deletes it.
        button->setGraphicsEffect(nullptr);
    }
    // Disabling is what stops clicks; the opacity only changes the look.
    button->setEnabled(!dimmed);
}

bool isBackendConfigured(app::AppContainer &container)
{
    // This only tests whether a client object exists; it does not check that the backend can be
    // reached.
    return container.backendClient() != nullptr;
}

void logFailure(const char *what, std::exception_ptr error)
{
    // `what` is the log prefix, passed to core::logError together with the captured exception.
    core::logError(what, error);
}

} // namespace korvi::auth::internal
