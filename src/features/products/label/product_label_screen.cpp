/*
 * Runs the label screen as a stack of pages. The loading page sits at index 0 from the start, and
 * the content and failure pages are each built the first time they are needed and then reused.
 * load() chains two repository actions, fetching the product and then ensuring its code. A missing
 * product closes the screen, a failure at either step shows the error page whose retry runs load()
 * again, and success stores the code and name before showing the content. Print and share pass the
 * stored code, copy count and name to the label-sheet functions and show a snack bar when the
 * output reports failure.
 */
#include "features/products/label/product_label_screen.h"

#include "core/labels/label_sheet.h"
#include "core/live/when_finished.h"
#include "data/repositories/catalog/products_repository.h"
#include "features/products/label/copies_stepper.h"
#include "l10n/app_localizations.h"
#include "ui/app_card.h"
#include "ui/app_colors.h"
#include "ui/app_icon.h"
#include "ui/app_icons.h"
#include "ui/app_text.h"
#include "ui/app_theme.h"
#include "ui/app_top_bar.h"
#include "ui/clamped_label.h"
#include "ui/desktop_page.h"
#include "ui/error_state.h"
#include "ui/icon_tile_button.h"
#include "ui/loading_state.h"
#include "ui/qr_view.h"
#include "ui/screen_action.h"
#include "ui/snack_bar.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace korvi::products {

using namespace Qt::StringLiterals;

namespace {

// Side of the preview's QR symbol in pixels.
constexpr int kPreviewSide = 184;
// Dark ink of the preview's symbol, as on the printed label.
constexpr QColor kLabelInk{0x14, 0x30, 0x2A};

QPushButton *actionButton(const QString &text, const char *iconSvg, const char *kind, const QColor &iconColor,
                          const QString &name)
{
    auto *button = new QPushButton(text);
    button->setObjectName(name);
    // The kind property lets the theme style the button as primary or secondary.
    button->setProperty(ui::buttonKind::property, QString::fromLatin1(kind));
    button->setIcon(ui::AppIcon::pixmap(QByteArray(iconSvg), 20, iconColor));
    button->setIconSize(QSize(20, 20));
    button->setCursor(Qt::PointingHandCursor);
    button->setAutoDefault(false);
    button->setMinimumHeight(52);
    return button;
}

// The top bar of the screen with the back control that closes it.
ui::AppTopBar *topBar(std::function<void()> onBack)
{
    auto *top = new ui::AppTopBar(l10n::AppLocalizations::of().labelScreenTitle());
    // Each page builds its own bar, and every back press ends in finish().
    top->setOnBack(std::move(onBack));
    top->backButton()->setObjectName(u"label-back"_s);
    return top;
}

QWidget *hintBox()
{
    auto *body = new QWidget;
    auto *row = new QHBoxLayout(body);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    row->addWidget(new ui::AppIcon(QByteArray(ui::icons::check), 20, ui::colors::successText), 0, Qt::AlignVCenter);
    QLabel *text = ui::styledLabel(l10n::AppLocalizations::of().labelScanHint(),
                                   ui::AppText::po(600, 13, ui::colors::successText), u"label-hint-text"_s);
    text->setWordWrap(true);
    row->addWidget(text, 1);
    auto *box = new ui::AppCard(body, 14, ui::colors::hintGround, 14, QColor());
    box->setObjectName(u"label-hint"_s);
    return box;
}

} // namespace

ProductLabelScreen::ProductLabelScreen(QString productId, std::shared_ptr<data::ProductsRepository> products,
                                       std::shared_ptr<core::document::DocumentOutput> output, QWidget *parent)
    : QWidget(parent)
    , m_productId(std::move(productId))
    , m_products(std::move(products))
    , m_output(std::move(output))
    , m_pages(new QStackedLayout(this))
    , m_loadingPage(new ui::LoadingState)
{
    setObjectName(u"product-label-screen"_s);
    m_loadingPage->setObjectName(u"label-loading"_s);
    // Index 0 is the loading page that load() switches back to.
    m_pages->addWidget(new ui::DesktopPage(m_loadingPage));
    load();
}

int ProductLabelScreen::copies() const
{
    // Before the content is built there is no stepper, so the count is minCopies, 1.
    return m_stepper ? m_stepper->value() : minCopies;
}

void ProductLabelScreen::load()
{
    m_loading = true;
    // On a retry this brings the loading page back in place of the failure page.
    m_pages->setCurrentIndex(0);
    // A failure shows the French error view with its retry (the log gets the details).
    const ui::ActionHooks hooks{.failed = [this](const QString &) { showLoadFailure(); }};
    ui::runAction(
        this, m_products->getById(m_productId),
        [this, hooks](const std::optional<data::Product> &product) {
            // An empty result means the product does not exist: the screen closes instead of
            // showing an error.
            if (!product) {
                finish();
                return;
            }
            ui::runAction(
                this, m_products->ensureBarcode(m_productId),
                [this, name = product->name](const QString &code) {
                    m_code = code;
                    m_productName = name;
                    // Loading is marked done before the content is shown, so isLoading() is
                    // already false once the content page is visible.
                    m_loading = false;
                    showLoaded();
                },
                hooks);
        },
        hooks);
}

void ProductLabelScreen::showLoaded()
{
    // The content is built only once, on the first successful load.
    if (!m_contentPage) {
        m_contentPage = buildContent();
        m_pages->addWidget(m_contentPage);
    }
    m_pages->setCurrentWidget(m_contentPage);
}

void ProductLabelScreen::showLoadFailure()
{
    m_loading = false;
    // Repeated failures reuse one failure page.
    if (!m_failurePage) {
        auto *content = new QWidget;
        auto *column = new QVBoxLayout(content);
        column->setContentsMargins(24, 20, 24, 24);
        column->addWidget(topBar([this] { finish(); }));
        auto *failure = new ui::ErrorState([this] { load(); });
        failure->setObjectName(u"label-error"_s);
        column->addWidget(failure, 1);
        m_failurePage = new ui::DesktopPage(content);
        m_pages->addWidget(m_failurePage);
    }
    m_pages->setCurrentWidget(m_failurePage);
}

QWidget *ProductLabelScreen::buildContent()
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();

    auto *preview = new QWidget;
    auto *previewColumn = new QVBoxLayout(preview);
    previewColumn->setContentsMargins(0, 4, 0, 4);
    previewColumn->setSpacing(0);
    // buildContent runs only from showLoaded, after m_code has been set, so dereferencing it here
    // holds.
    auto *qr = new ui::QrView(*m_code, kPreviewSide, core::qr::QrLevel::Low);
    qr->setObjectName(u"label-qr"_s);
    qr->setColor(kLabelInk);
    previewColumn->addWidget(qr, 0, Qt::AlignHCenter);
    previewColumn->addSpacing(14);
    auto *name = new ui::ClampedLabel(m_productName, 2);
    name->setObjectName(u"label-name"_s);
    name->setAlignment(Qt::AlignHCenter);
    ui::AppText::po(800, 18).applyTo(name);
    previewColumn->addWidget(name);
    previewColumn->addSpacing(4);
    QLabel *code = ui::styledLabel(*m_code, ui::AppText::po(600, 14, ui::colors::mutedGrey), u"label-code"_s);
    code->setAlignment(Qt::AlignHCenter);
    previewColumn->addWidget(code);
    previewColumn->addSpacing(10);
    QLabel *caption = ui::styledLabel(texts.labelPreviewCaption(), ui::AppText::po(500, 11, ui::colors::faintGrey),
                                      u"label-caption"_s);
    caption->setAlignment(Qt::AlignHCenter);
    previewColumn->addWidget(caption);
    auto *previewCard = new ui::AppCard(preview, 20);
    previewCard->setObjectName(u"label-preview"_s);

    auto *copiesRow = new QHBoxLayout;
    copiesRow->setSpacing(12);
    copiesRow->addWidget(ui::styledLabel(texts.labelCopies(), ui::AppText::po(700, 15), u"label-copies-label"_s), 1);
    // The count starts at 1 and stays within 1..99.
    m_stepper = new CopiesStepper(minCopies, maxCopies, minCopies);
    m_stepper->setObjectName(u"label-copies"_s);
    m_stepper->minusButton()->setObjectName(u"label-copies-minus"_s);
    m_stepper->plusButton()->setObjectName(u"label-copies-plus"_s);
    copiesRow->addWidget(m_stepper);

    QPushButton *print = actionButton(texts.labelPrint(), ui::icons::printer, ui::buttonKind::primary,
                                      ui::colors::white, u"label-print"_s);
    QPushButton *share = actionButton(texts.labelShare(), ui::icons::share, ui::buttonKind::secondary,
                                      ui::colors::ink, u"label-share"_s);
    connect(print, &QPushButton::clicked, this, &ProductLabelScreen::printLabels);
    connect(share, &QPushButton::clicked, this, &ProductLabelScreen::shareLabels);

    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 8);
    column->setSpacing(16);
    column->addWidget(previewCard);
    column->addLayout(copiesRow);
    column->addWidget(print);
    column->addWidget(share);
    column->addWidget(hintBox());
    column->addStretch(1);
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(body);

    auto *content = new QWidget;
    auto *page = new QVBoxLayout(content);
    page->setContentsMargins(24, 20, 24, 0);
    page->setSpacing(20);
    page->addWidget(topBar([this] { finish(); }));
    page->addWidget(scroll, 1);
    return new ui::DesktopPage(content);
}

void ProductLabelScreen::printLabels()
{
    // These are public and can run before loading ends; without a code they do nothing.
    if (!m_code)
        return;
    // Only a Failed result shows a message; every other result stays silent.
    if (core::labels::printLabels(*m_output, *m_code, copies(), m_productName) == core::document::OutputResult::Failed)
        ui::SnackBar::showMessage(this, core::labels::labelsFailedMessage());
}

void ProductLabelScreen::shareLabels()
{
    if (!m_code)
        return;
    if (core::labels::shareLabels(*m_output, *m_code, copies(), m_productName) == core::document::OutputResult::Failed)
        ui::SnackBar::showMessage(this, core::labels::labelsFailedMessage());
}

void ProductLabelScreen::finish()
{
    // closed() is emitted at most once, even when back is pressed again or the product is found
    // missing.
    if (m_closed)
        return;
    m_closed = true;
    emit closed();
}

} // namespace korvi::products
