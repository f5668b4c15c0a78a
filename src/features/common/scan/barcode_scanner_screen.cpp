/*
 * Runs the code-entry screen. Once first shown, it opens the code dialog, and each code entered
 * either ends the screen as raw text or is looked up among the products. A found product ends it.
 * An unknown code leads through a confirm dialog, a product picker, a barcode write and a fresh
 * read, and the screen then ends with the linked product. Every exit goes through finishWith,
 * whose m_finished flag makes finished() fire once and makes later answers do nothing. While a
 * look-up or a link runs, the busy hook disables both code buttons and manualEntry refuses to open
 * another dialog.
 */
#include "features/common/scan/barcode_scanner_screen.h"

#include "core/live/when_finished.h"
#include "data/repositories/catalog/products_repository.h"
#include "ui/app_text.h"
#include "ui/plain_widgets.h"
#include "features/common/scan/product_picker_sheet.h"
#include "l10n/app_localizations.h"
#include "ui/app_card.h"
#include "ui/app_icon.h"
#include "ui/app_icons.h"
#include "ui/app_theme.h"
#include "ui/app_top_bar.h"
#include "ui/confirm_dialog.h"
#include "ui/desktop_page.h"
#include "ui/icon_tile_button.h"
#include "ui/screen_action.h"
#include "ui/snack_bar.h"
#include "ui/text_input_dialog.h"

#include <QDebug>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace korvi::common {

using namespace Qt::StringLiterals;

namespace {

// The dark panel that tells how to scan, with the button that opens the code field.
QWidget *scanPanel(QPushButton *enterCode)
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(8, 16, 8, 8);
    column->setSpacing(12);
    column->addWidget(new ui::AppIcon(QByteArray(ui::icons::scanner), 64, ui::colors::white), 0, Qt::AlignHCenter);
    QLabel *heading = ui::styledLabel(texts.scanHeading(), ui::AppText::po(700, 20, ui::colors::white));
    heading->setAlignment(Qt::AlignCenter);
    column->addWidget(heading);
    QLabel *line = ui::wrappedLabel(texts.scanInstructions(), ui::AppText::po(500, 14, ui::colors::lightViolet));
    line->setAlignment(Qt::AlignCenter);
    column->addWidget(line);
    column->addSpacing(6);
    // The button is the screen's own member, kept so that setBusy can disable it; adding it here
    // makes the panel its parent.
    enterCode->setMinimumHeight(44);
    column->addWidget(enterCode, 0, Qt::AlignHCenter);
    return new ui::AppCard(body, 28, ui::colors::ink, 24, QColor());
}

} // namespace

BarcodeScannerScreen::BarcodeScannerScreen(data::ProductsRepository &products,
                                           std::shared_ptr<core::LiveSource<QList<data::Product>>> activeProducts,
                                           const BarcodeScannerOptions &options, QWidget *parent)
    : QWidget(parent)
    , m_products(products)
    , m_activeProducts(std::move(activeProducts))
    , m_options(options)
    , m_keyboard(new ui::IconTileButton(QByteArray(ui::icons::keyboard)))
    , m_enterCode(ui::kindButton(l10n::AppLocalizations::of().scanEnterCode(), ui::buttonKind::primary))
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    // An empty title or hint in the options is replaced by the localised default, so callers may
    // leave either blank.
    if (m_options.title.isEmpty())
        m_options.title = texts.scanTitle();
    if (m_options.hint.isEmpty())
        m_options.hint = texts.scanHint();
    setObjectName(u"barcode-scanner"_s);

    auto *top = new ui::AppTopBar(m_options.title);
    // Going back ends the screen with neither a product nor a code.
    top->setOnBack([this] { finishWith({}); });
    m_keyboard->setObjectName(u"scan-keyboard"_s);
    m_keyboard->setToolTip(texts.scanEnterCode());
    top->setTrailing(m_keyboard);
    m_enterCode->setObjectName(u"scan-enter-code"_s);
    connect(m_keyboard, &QAbstractButton::clicked, this, &BarcodeScannerScreen::manualEntry);
    connect(m_enterCode, &QPushButton::clicked, this, &BarcodeScannerScreen::manualEntry);

    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(24, 20, 24, 24);
    column->setSpacing(24);
    column->addWidget(top);
    column->addWidget(scanPanel(m_enterCode));
    column->addStretch(1);
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->addWidget(new ui::DesktopPage(content));
}

void BarcodeScannerScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The flag limits the automatic dialog to the first show; later shows open nothing by
    // themselves.
    if (m_openedOnShow)
        return;
    m_openedOnShow = true;
    // Once the first frame is up, so that a scanner's first code lands in the field.
    QTimer::singleShot(0, this, [this] {
        // Checked again because the screen may be hidden before the queued call runs. The timer is
        // tied to this, so a deleted screen gets no call.
        if (isVisible())
            manualEntry();
    });
}

void BarcodeScannerScreen::manualEntry()
{
    // The dialog is modal: while it is open nothing else can ask for another one.
    if (m_finished || m_busy)
        return;
    const auto entered = ui::TextInputDialog::ask(this, {.title = l10n::AppLocalizations::of().scanEnterCode(),
                                                         .placeholder = m_options.hint,
                                                         .forCode = true});
    // No answer or an empty one does nothing, and the screen stays open; m_finished is checked
    // again because the answer arrives later.
    core::whenFinished(entered, this, [this](QFuture<std::optional<QString>> done) {
        const std::optional<QString> code = done.result();
        if (!code || code->isEmpty() || m_finished)
            return;
        if (m_options.returnRawCode)
            finishWith({.code = *code});
        else
            lookUp(*code);
    });
}

void BarcodeScannerScreen::lookUp(const QString &code)
{
    // The busy hook marks the screen busy while the read runs; the answer is dropped if the screen
    // is no longer visible by then.
    ui::runAction(this, m_products.getByBarcode(code),
                  [this, code](const std::optional<data::Product> &product) {
                      if (!isVisible())
                          return;
                      if (product)
                          finishWith({.product = *product});
                      else
                          handleUnknown(code);
                  },
                  {.busy = [this](bool busy) { setBusy(busy); }});
}

void BarcodeScannerScreen::handleUnknown(const QString &code)
{
    // The screen stays open: the cashier links the code, or cancels and types another.
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    const QFuture<bool> answer = ui::ConfirmDialog::ask(
        this, {.title = texts.scanUnknownTitle(), .message = texts.scanUnknownMessage(),
               .confirmLabel = texts.scanLinkAction()});
    core::whenFinished(answer, this, [this, code](QFuture<bool> done) {
        // Declining leaves the screen open with nothing yielded.
        if (done.result())
            pickAndLink(code);
    });
}

void BarcodeScannerScreen::pickAndLink(const QString &code)
{
    // The picker offers the live list of active products; a cancelled pick, or a screen that
    // finished meanwhile, does nothing.
    const auto picked = pickProduct(this, l10n::AppLocalizations::of().scanPickTitle(), m_activeProducts);
    core::whenFinished(picked, this, [this, code](QFuture<std::optional<data::Product>> done) {
        const std::optional<data::Product> chosen = done.result();
        if (chosen && !m_finished)
            linkCode(*chosen, code);
    });
}

void BarcodeScannerScreen::linkCode(const data::Product &chosen, const QString &code)
{
    // One set of hooks serves both the barcode write and the read that follows, so the buttons
    // stay disabled across both.
    const ui::ActionHooks hooks{.busy = [this](bool busy) { setBusy(busy); }};
    ui::runAction(
        this, m_products.setBarcode(chosen.id, code),
        [this, chosen, hooks] {
            // Read again, for the row as stored now; the chosen one serves when that fails.
            const QFuture<data::Product> again
                = m_products.getById(chosen.id)
                      .then([chosen](const std::optional<data::Product> &read) { return read.value_or(chosen); })
                      .onFailed([chosen](const std::exception &error) {
                          // A missing row and a failed read both fall back to the chosen product
                          // as it was before the link.
                          qWarning() << "linked product could not be read again:" << error.what();
                          return chosen;
                      });
            ui::runAction(
                this, again,
                [this](const data::Product &product) {
                    if (!isVisible())
                        return;
                    ui::SnackBar::showMessage(this, l10n::AppLocalizations::of().scanLinked(product.name));
                    finishWith({.product = product});
                },
                hooks);
        },
        hooks);
}

void BarcodeScannerScreen::finishWith(BarcodeScanResult result)
{
    if (m_finished)
        return;
    // Set before emitting, so any call made while finished() is handled returns at once.
    m_finished = true;
    // Stored before the signal, so a host that reads result() in its slot sees this result.
    m_result = std::move(result);
    emit finished();
}

void BarcodeScannerScreen::setBusy(bool busy)
{
    // manualEntry reads m_busy too, so the disabled buttons are not the only guard against a
    // second dialog.
    m_busy = busy;
    m_keyboard->setEnabled(!busy);
    m_enterCode->setEnabled(!busy);
}

} // namespace korvi::common
