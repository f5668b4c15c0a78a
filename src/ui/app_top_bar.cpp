/*
 * Lays out a screen's top row in one horizontal layout, where the title column takes the stretch.
 * setOnBack() inserts the back button at index 0 on its first call and only swaps the icon after
 * that; setTrailing() appends at the end. The title's size depends on whether the subtitle has
 * text, so each subtitle change restyles the title.
 */
#include "ui/app_top_bar.h"

#include "l10n/app_localizations.h"
#include "ui/app_colors.h"
#include "ui/app_icons.h"
#include "ui/app_text.h"
#include "ui/back_keys.h"
#include "ui/elided_label.h"
#include "ui/icon_tile_button.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace korvi::ui {

AppTopBar::AppTopBar(const QString &title, const QString &subtitle, QWidget *parent)
    : QWidget(parent)
    , m_title(new ElidedLabel(title))
    , m_subtitle(new ElidedLabel(subtitle))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    auto *titles = new QVBoxLayout;
    titles->setContentsMargins(0, 0, 0, 0);
    titles->setSpacing(0);
    titles->addWidget(m_title);
    titles->addWidget(m_subtitle);
    row->addLayout(titles, 1);
    // The subtitle's style is set only here; applyTitleStyle() restyles only the title and toggles
    // the subtitle's visibility.
    AppText::po(600, 12, colors::mutedGrey).applyTo(m_subtitle);
    applyTitleStyle();
}

void AppTopBar::setOnBack(std::function<void()> onBack, const QByteArray &iconSvg)
{
    m_onBack = std::move(onBack);
    // An empty iconSvg falls back to the left chevron, both on the first call and on later icon
    // swaps.
    const QByteArray svg = iconSvg.isEmpty() ? QByteArray(icons::chevronLeft) : iconSvg;
    if (!m_back) {
        m_back = new IconTileButton(svg, 40, 20, this);
        m_back->setAccessibleName(l10n::AppLocalizations::of().commonBack());
        static_cast<QHBoxLayout *>(layout())->insertWidget(0, m_back);
        // The lambda reads m_onBack at click time, so a later setOnBack() replaces the action
        // without reconnecting.
        connect(m_back, &QAbstractButton::clicked, this, [this] {
            if (m_onBack)
                m_onBack();
        });
        addBackKeys(m_back);
    } else {
        m_back->setSvg(svg);
    }
}

void AppTopBar::setTrailing(QWidget *trailing)
{
    if (m_trailing == trailing)
        return;
    // The earlier trailing widget is deleted, not handed back; passing nullptr just removes it.
    delete m_trailing;
    m_trailing = trailing;
    if (trailing)
        layout()->addWidget(trailing);
}

void AppTopBar::setTitle(const QString &title)
{
    m_title->setText(title);
}

void AppTopBar::setSubtitle(const QString &subtitle)
{
    m_subtitle->setText(subtitle);
    applyTitleStyle();
}

void AppTopBar::applyTitleStyle()
{
    // Alone, the title is larger; over a subtitle it makes room for it.
    const bool hasSubtitle = !m_subtitle->text().isEmpty();
    AppText::po(800, hasSubtitle ? 18 : 20).applyTo(m_title);
    m_subtitle->setVisible(hasSubtitle);
}

void AppTopBar::paintEvent(QPaintEvent *)
{
    // Flat on the page background, with no shadow under it.
    QPainter painter(this);
    painter.fillRect(rect(), colors::pageBackground);
}

} // namespace korvi::ui
