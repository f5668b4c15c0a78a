/*
 * Builds the reset sheet from top to bottom: title, intro, the erased and kept notices, the
 * delete-products box with its line, the note on other devices, and the two buttons. The caller
 * learns the box's state only through the shared bool. The bool is set to false here and then
 * follows every toggle. The backup button hands the sheet itself to the callback. The confirm
 * button only re-emits confirmed, so what the reset does is decided by whoever listens.
 */
#include "features/settings/reset_sheet.h"

#include "l10n/app_localizations.h"
#include "ui/app_colors.h"
#include "ui/app_icon.h"
#include "ui/app_icons.h"
#include "ui/app_text.h"
#include "ui/app_theme.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace korvi::settings {

namespace {

// A tinted block with a bold title over its text.
QWidget *noticeBlock(const QString &name, const QString &title, const QString &text, const QColor &ink,
                     const QColor &ground)
{
    auto *block = new QFrame;
    block->setObjectName(name);
    // The selector names the frame by its object name, so the tint and rounding apply to the block
    // and do not reach the labels inside it.
    block->setStyleSheet(QStringLiteral("QFrame#%1 { background: %2; border-radius: 12px; }").arg(name, ground.name()));
    auto *column = new QVBoxLayout(block);
    column->setContentsMargins(14, 12, 14, 12);
    column->setSpacing(4);
    column->addWidget(ui::styledLabel(title, ui::AppText::po(700, 13.5, ink)));
    QLabel *body = ui::styledLabel(text, ui::AppText::po(500, 12.5, ui::colors::ink, 1.4));
    body->setWordWrap(true);
    column->addWidget(body);
    return block;
}

QPushButton *sheetButton(const QString &text, const char *kind, const QString &name)
{
    auto *button = new QPushButton(text);
    button->setObjectName(name);
    button->setProperty(ui::buttonKind::property, QString::fromLatin1(kind));
    button->setCursor(Qt::PointingHandCursor);
    // An auto-default button can become a dialog's default when it takes focus. Turning this off
    // keeps Enter from pressing the danger button.
    button->setAutoDefault(false);
    button->setMinimumHeight(46);
    return button;
}

} // namespace

ResetSheet::ResetSheet(std::shared_ptr<bool> deleteProducts, std::function<void(QWidget *)> backupFirst,
                       QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("reset-sheet"));
    const l10n::AppLocalizations &texts = l10n::AppLocalizations::of();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 22, 24, 22);
    column->setSpacing(12);
    column->addWidget(ui::styledLabel(texts.resetSheetTitle(), ui::AppText::po(800, 19), QStringLiteral("reset-title")));
    QLabel *intro = ui::styledLabel(texts.resetSheetIntro(), ui::AppText::body());
    intro->setWordWrap(true);
    column->addWidget(intro);
    column->addWidget(noticeBlock(QStringLiteral("reset-erased"), texts.resetErasedTitle(), texts.resetErasedText(),
                                  ui::colors::dangerRed, ui::colors::dangerGround));
    column->addWidget(noticeBlock(QStringLiteral("reset-kept"), texts.resetKeptTitle(), texts.resetKeptText(),
                                  ui::colors::successText, ui::colors::cashGround));

    *deleteProducts = false;
    m_deleteProducts = new QCheckBox(texts.resetDeleteProducts());
    m_deleteProducts->setObjectName(QStringLiteral("reset-delete-products"));
    ui::AppText::po(700, 13.5).applyTo(m_deleteProducts);
    // The lambda holds a copy of the shared pointer, so the caller can still read the bool after
    // the sheet is gone.
    connect(m_deleteProducts, &QCheckBox::toggled, this, [deleteProducts](bool on) { *deleteProducts = on; });
    column->addWidget(m_deleteProducts);
    QLabel *line = ui::styledLabel(texts.resetDeleteProductsLine(), ui::AppText::po(500, 12, ui::colors::mutedGrey));
    line->setContentsMargins(26, 0, 0, 0);
    column->addWidget(line);
    QLabel *devices = ui::styledLabel(texts.resetOtherDevices(), ui::AppText::po(500, 12, ui::colors::bodyGrey));
    devices->setWordWrap(true);
    column->addWidget(devices);

    m_backupFirst = sheetButton(texts.resetBackupFirst(), ui::buttonKind::secondary, QStringLiteral("reset-backup-first"));
    m_backupFirst->setIcon(ui::AppIcon::pixmap(QByteArray(ui::icons::download), 18, ui::colors::ink));
    m_backupFirst->setIconSize(QSize(18, 18));
    // An empty callback leaves the button inert. The sheet is passed so that the export opens over
    // it and the sheet stays open.
    connect(m_backupFirst, &QPushButton::clicked, this, [this, backupFirst = std::move(backupFirst)] {
        if (backupFirst)
            backupFirst(this);
    });
    column->addWidget(m_backupFirst);
    m_confirm = sheetButton(texts.resetSheetConfirm(), ui::buttonKind::danger, QStringLiteral("reset-confirm"));
    // A signal-to-signal connection: a click re-emits confirmed with nothing done in between.
    connect(m_confirm, &QPushButton::clicked, this, &ResetSheet::confirmed);
    column->addWidget(m_confirm);
}

} // namespace korvi::settings
