/*
 * Builds a customer's loyalty card as a scrollable, centred column: a painted dark header with the
 * shop, the holder and an optional tier chip, a white body with the QR code and the same code as a
 * selectable reference, and a share button below. The code is computed once in the constructor
 * from the customer id and feeds the QR view, the reference label and copyReference(). share()
 * builds the PDF on a worker thread and hands the bytes to the document output. While
 * ui::runAction reports that work as running, setBusy() disables the button and share() refuses a
 * second start.
 */
#include "features/customers/loyalty_pass_screen.h"

#include "core/labels/loyalty_card_pdf.h"
#include "core/loyalty/loyalty_card.h"
#include "core/receipt/stored_receipt.h"
#include "features/common/document_output_entry.h"
#include "features/common/form_widgets.h"
#include "features/customers/customers_widgets.h"
#include "l10n/app_localizations.h"
#include "ui/app_colors.h"
#include "ui/app_icon.h"
#include "ui/app_icons.h"
#include "ui/app_text.h"
#include "ui/app_theme.h"
#include "ui/app_top_bar.h"
#include "ui/icon_tile_button.h"
#include "ui/qr_view.h"
#include "ui/screen_action.h"
#include "ui/snack_bar.h"

#include <QClipboard>
#include <QGraphicsDropShadowEffect>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

namespace korvi::customers {

using namespace Qt::StringLiterals;

namespace {

// The dark header of the pass.
class PassHeader : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    // The gradient runs diagonally from the top-left to the bottom-right corner, between the two
    // pass colours.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QLinearGradient ground(rect().topLeft(), rect().bottomRight());
        ground.setColorAt(0, ui::colors::passNight);
        ground.setColorAt(1, ui::colors::passDusk);
        painter.setPen(Qt::NoPen);
        painter.setBrush(ground);
        // The whole rect is first drawn with 18 px corners, the same radius PassCard uses, so the
        // header's top corners match the card's.
        painter.drawRoundedRect(QRectF(rect()), 18, 18);
        // Only the top corners are round: the body of the card continues below.
        painter.drawRect(QRectF(0, height() / 2.0, width(), height() / 2.0));
    }
};

// The white card with its soft shadow.
class PassCard : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    // Fills the card with white, using the same 18 px corners as the header; the drop shadow is
    // attached to it in buildPass().
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(ui::colors::white);
        painter.drawRoundedRect(QRectF(rect()), 18, 18);
    }
};

// The chip is a plain label that a style sheet gives the badge background, rounded ends and
// padding.
QLabel *makeTierChip(const QString &text)
{
    QLabel *chip = ui::styledLabel(text, ui::AppText::po(700, 12, ui::colors::passBadgeText), u"loyalty-pass-tier"_s);
    chip->setStyleSheet(u"QLabel { background: %1; border-radius: 11px; padding: 3px 10px; }"_s.arg(
        ui::colors::passBadge.name()));
    return chip;
}

} // namespace

// m_code is initialised from m_customerId, which the class declares earlier and so is already set;
// declaring m_code first would make it read a moved-from, unset id.
LoyaltyPassScreen::LoyaltyPassScreen(app::AppContainer &container, QString shopName, QString customerName,
                                     QString customerId, std::optional<QString> tierLabel,
                                     std::function<void()> onBack, QWidget *parent)
    : QWidget(parent)
    , m_container(container)
    , m_shopName(std::move(shopName))
    , m_customerName(std::move(customerName))
    , m_customerId(std::move(customerId))
    , m_tierLabel(std::move(tierLabel))
    , m_code(core::loyaltyCardCode(m_customerId))
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    setObjectName(u"LoyaltyPassScreen"_s);
    auto *top = new ui::AppTopBar(texts.loyaltyPassTitle());
    top->setOnBack(onBack);
    top->backButton()->setObjectName(u"loyalty-pass-back"_s);
    // The back keys are installed on the screen itself, so inside LoyaltyPassPage they belong to
    // the pass, while the failed page has its own.
    internal::addBackKeys(this, onBack);

    auto *column = new QWidget;
    // The column never grows past 380 px; the stretches on either side of it in the row below keep
    // it centred in wider windows.
    column->setMaximumWidth(380);
    auto *stack = new QVBoxLayout(column);
    stack->setContentsMargins(0, 8, 0, 24);
    stack->setSpacing(16);
    stack->addWidget(buildPass());
    // The style sheet below gives the button its own colours, including a faint grey background
    // while setBusy() disables it.
    m_share = common::kindButton(texts.loyaltyPassShare(), "", u"loyalty-pass-share"_s);
    m_share->setIcon(QIcon(ui::AppIcon::pixmap(QByteArray(ui::icons::share), 20, ui::colors::white)));
    m_share->setStyleSheet(u"QPushButton { background: %1; color: %2; border: none; border-radius: 14px; }"
                           " QPushButton:disabled { background: %3; }"_s.arg(
                               ui::colors::passNight.name(), ui::colors::white.name(), ui::colors::faintGrey.name()));
    connect(m_share, &QPushButton::clicked, this, &LoyaltyPassScreen::share);
    stack->addWidget(m_share);

    auto *centred = new QWidget;
    auto *row = new QHBoxLayout(centred);
    row->setContentsMargins(16, 0, 16, 0);
    row->addStretch(1);
    row->addWidget(column, 0, Qt::AlignTop);
    row->addStretch(1);
    auto *scroll = new QScrollArea;
    // A resizable scroll area lets the column follow the viewport's width and scroll when the
    // window is shorter than the card.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(centred);
    // The selector also reaches the viewport and its content widget, so the page background shows
    // around the card.
    scroll->setStyleSheet(u"QScrollArea, QScrollArea > QWidget > QWidget { background: %1; }"_s.arg(
        ui::colors::pageBackground.name()));

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(internal::topBarRow(top));
    outer->addWidget(scroll, 1);
}

// Returns a PassCard whose layout stacks the header over the body with no gap. It also stores the
// QR view, the reference label and, when there is a tier label, the tier chip in the members that
// the getters return.
QWidget *LoyaltyPassScreen::buildPass()
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    auto *header = new PassHeader;
    header->setObjectName(u"loyalty-pass-header"_s);
    auto *head = new QVBoxLayout(header);
    head->setContentsMargins(20, 18, 20, 20);
    head->setSpacing(6);
    auto *brandRow = new QHBoxLayout;
    brandRow->setSpacing(10);
    auto *tile = new QLabel;
    tile->setFixedSize(30, 30);
    tile->setAlignment(Qt::AlignCenter);
    tile->setPixmap(ui::AppIcon::pixmap(QByteArray(ui::icons::wallet), 18, ui::colors::passNight));
    tile->setStyleSheet(u"QLabel { background: %1; border-radius: 8px; }"_s.arg(ui::colors::loyaltyOrange.name()));
    brandRow->addWidget(tile);
    // The shop name takes the row's stretch, which pushes the product mark to the right edge.
    brandRow->addWidget(internal::text(m_shopName, 700, 15, ui::colors::white, u"loyalty-pass-shop"_s), 1);
    brandRow->addWidget(internal::text(u"Korvi+"_s, 600, 12, ui::colors::passLilac));
    head->addLayout(brandRow);
    head->addSpacing(10);
    head->addWidget(ui::styledLabel(texts.loyaltyPassHolder(),
                                    ui::AppText::po(700, 11, ui::colors::passLilac, std::nullopt, 1.0)));
    QLabel *holder = internal::text(m_customerName, 700, 24, ui::colors::white, u"loyalty-pass-holder"_s);
    // Word wrap lets a long holder name take several lines instead of widening the 380 px column.
    holder->setWordWrap(true);
    head->addWidget(holder);
    // Without a tier label no chip is made and m_tier stays null.
    if (m_tierLabel) {
        m_tier = makeTierChip(*m_tierLabel);
        head->addWidget(m_tier, 0, Qt::AlignLeft);
    }

    auto *body = new QWidget;
    auto *inner = new QVBoxLayout(body);
    inner->setContentsMargins(20, 16, 20, 18);
    inner->setSpacing(10);
    QLabel *present = internal::text(texts.loyaltyPassPresent(), 600, 13, ui::colors::bodyGrey);
    present->setAlignment(Qt::AlignCenter);
    inner->addWidget(present);
    // The QR view encodes m_code at 170 px with medium error correction; two quiet modules plus
    // the frame's 10 px margins keep white space around the symbol.
    m_qr = new ui::QrView(m_code, 170, core::qr::QrLevel::Medium);
    m_qr->setObjectName(u"loyalty-pass-qr"_s);
    m_qr->setQuietModules(2);
    m_qr->setAccessibleName(texts.loyaltyPassScanLabel());
    auto *frame = new QWidget;
    frame->setObjectName(u"loyalty-pass-qr-frame"_s);
    // WA_StyledBackground makes this plain QWidget paint the background and border that its style
    // sheet gives it by object name.
    frame->setAttribute(Qt::WA_StyledBackground);
    frame->setStyleSheet(u"#loyalty-pass-qr-frame { background: %1; border: 1px solid %2; border-radius: 12px; }"_s.arg(
        ui::colors::white.name(), ui::colors::line.name()));
    auto *frameRow = new QHBoxLayout(frame);
    frameRow->setContentsMargins(10, 10, 10, 10);
    frameRow->addWidget(m_qr);
    inner->addWidget(frame, 0, Qt::AlignHCenter);
    auto *divider = new QWidget;
    divider->setFixedHeight(1);
    divider->setAutoFillBackground(true);
    divider->setStyleSheet(u"background: %1;"_s.arg(ui::colors::line.name()));
    inner->addWidget(divider);
    // The caption and the copy button above, the code across the whole card below: an id
    // has no blank to wrap at.
    auto *referenceRow = new QHBoxLayout;
    referenceRow->addWidget(internal::text(texts.loyaltyPassReference(), 500, 12, ui::colors::mutedGrey), 1,
                            Qt::AlignBottom);
    auto *copy = new ui::IconTileButton(QByteArray(ui::icons::copy), 32, 16);
    copy->setObjectName(u"loyalty-pass-copy"_s);
    copy->setToolTip(texts.loyaltyPassCopy());
    connect(copy, &QAbstractButton::clicked, this, &LoyaltyPassScreen::copyReference);
    referenceRow->addWidget(copy);
    inner->addLayout(referenceRow);
    m_reference = internal::text(m_code, 600, 12, ui::colors::ink, u"loyalty-pass-reference"_s);
    // The code can be selected with the mouse, as well as copied with the button above.
    m_reference->setTextInteractionFlags(Qt::TextSelectableByMouse);
    inner->addWidget(m_reference);

    auto *card = new PassCard;
    card->setObjectName(u"loyalty-pass-card"_s);
    // The shadow is created with the card as its parent and then set as the card's effect.
    auto *shadow = new QGraphicsDropShadowEffect(card);
    shadow->setBlurRadius(24);
    shadow->setOffset(0, 6);
    shadow->setColor(ui::colors::cardShadow);
    card->setGraphicsEffect(shadow);
    auto *cardColumn = new QVBoxLayout(card);
    cardColumn->setContentsMargins(0, 0, 0, 0);
    cardColumn->setSpacing(0);
    cardColumn->addWidget(header);
    cardColumn->addWidget(body);
    return card;
}

// Puts the code on the clipboard and confirms with a snack bar; when there is no clipboard, it
// shows the lookup failure text instead and copies nothing.
void LoyaltyPassScreen::copyReference()
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (!clipboard) {
        ui::SnackBar::showMessage(this, texts.customerPickerLookupFailed());
        return;
    }
    clipboard->setText(m_code);
    ui::SnackBar::showMessage(this, texts.loyaltyPassCopied());
}

void LoyaltyPassScreen::setBusy(bool busy)
{
    // m_busy is what share() checks to refuse a second start; the disabled button shows the same
    // state.
    m_busy = busy;
    m_share->setEnabled(!busy);
}

void LoyaltyPassScreen::share()
{
    // While a PDF is being built or shared, a second call is ignored.
    if (m_busy)
        return;
    // The inputs are captured by value in the worker's lambda, so the worker reads none of the
    // screen's members.
    const core::labels::LoyaltyCardInputs inputs{m_customerName, m_customerId, m_tierLabel, m_shopName};
    // The card's fonts and QR symbol take longer than a frame: built on a worker.
    QFuture<QByteArray> pdf = QtConcurrent::run([inputs] { return core::labels::buildLoyaltyCardPdf(inputs); });
    // The file name is derived from the customer id, not from the shown name.
    const QString fileName = core::labels::loyaltyCardFileName(m_customerId);
    ui::runAction(
        this, pdf,
        [this, fileName](const QByteArray &bytes) {
            // The output found for this container and screen shares the bytes under fileName; a
            // false result only ends the callback, with no message.
            if (!common::documentOutputFor(m_container, this)->share(bytes, fileName))
                return;
        },
        ui::ActionHooks{.busy = [this](bool busy) { setBusy(busy); },
                        .failed = [this](const QString &) {
                            // Any failure of the build shows the generic receipt failure text,
                            // whatever reason is passed in.
                            ui::SnackBar::showMessage(this, core::receipt::receiptFailedMessage());
                        }});
}

} // namespace korvi::customers
