/*
 * Shows a modal card with a gallery entry and, when hasPhoto is set, a remove entry. Each entry
 * button stores its PhotoChoice in m_choice and accepts the dialog. ask wraps the dialog in a
 * QPromise and hands the caller a QFuture that resolves when the dialog finishes. That result is
 * m_choice, which stays empty if the dialog closes without a click.
 */
#include "features/products/form/photo_choice_dialog.h"

#include "l10n/app_localizations.h"
#include "ui/app_colors.h"
#include "ui/app_icon.h"
#include "ui/app_icons.h"
#include "ui/app_text.h"
#include "ui/dialog_parts.h"

#include <QPromise>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

namespace korvi::products {

using namespace Qt::StringLiterals;

PhotoChoiceDialog::PhotoChoiceDialog(bool hasPhoto, QWidget *parent)
    : ui::ModalSurface(Placement::centredCard, parent)
{
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    setObjectName(u"photo-dialog"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 18);
    column->setSpacing(6);
    column->addWidget(ui::dialogTitle(texts.productFormChangePhoto()));
    column->addSpacing(6);
    // m_remove keeps its null default when there is no photo, which is what removeEntry() reports.
    m_gallery = entry(ui::icons::image, texts.productFormPhotoFromGallery(), ui::colors::ink, PhotoChoice::gallery);
    m_gallery->setObjectName(u"photo-gallery"_s);
    column->addWidget(m_gallery);
    if (hasPhoto) {
        m_remove = entry(ui::icons::trash, texts.productFormPhotoRemove(), ui::colors::dangerRed, PhotoChoice::remove);
        m_remove->setObjectName(u"photo-remove"_s);
        column->addWidget(m_remove);
    }
}

// The icon is drawn in the same colour as the text. With autoDefault off, a focused entry does not
// become the dialog's default button, so Enter does not pick it by accident.
QPushButton *PhotoChoiceDialog::entry(const char *iconSvg, const QString &text, const QColor &color,
                                      PhotoChoice choice)
{
    auto *button = new QPushButton(text);
    button->setIcon(ui::AppIcon::pixmap(QByteArray(iconSvg), 22, color));
    button->setIconSize(QSize(22, 22));
    button->setCursor(Qt::PointingHandCursor);
    button->setAutoDefault(false);
    button->setMinimumHeight(48);
    button->setStyleSheet(ui::colors::css(u"QPushButton { background: transparent; border: none; border-radius: 10px;"
                                          " text-align: left; padding: 0 10px; }"
                                          " QPushButton:hover { background: $paleViolet; }"_s));
    ui::AppText::po(600, 15, color).applyTo(button);
    // The choice is stored before accept(), so the finished handler in ask reads it.
    connect(button, &QPushButton::clicked, this, [this, choice] {
        m_choice = choice;
        accept();
    });
    return button;
}

// open() returns at once. The shared promise lives inside the connection, whose context is the
// dialog. The finished signal fires for accept and reject alike, and only a button click sets a
// choice, so a dismissal yields none.
QFuture<std::optional<PhotoChoice>> PhotoChoiceDialog::ask(QWidget *parent, bool hasPhoto)
{
    auto *dialog = new PhotoChoiceDialog(hasPhoto, parent);
    auto promise = std::make_shared<QPromise<std::optional<PhotoChoice>>>();
    promise->start();
    connect(dialog, &QDialog::finished, dialog, [dialog, promise](int) {
        promise->addResult(dialog->choice());
        promise->finish();
    });
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    return promise->future();
}

} // namespace korvi::products
