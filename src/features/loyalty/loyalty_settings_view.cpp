/*
 * Lays out the loyalty page: an explanation and an advice card, then either an "off" block with
 * the suggested-tiers button or one card per tier, then an add button. All of it sits in a scroll
 * area under a top bar. Tiers come in only through setTiers, which rebuilds the cards. Every edit,
 * delete or use of the suggestions builds a full new list from m_tiers and hands it to the save
 * action without changing m_tiers. The busy flag set by the owner disables every button and makes
 * each change method return early, so a second list cannot be sent while one is being written.
 */
#include "features/loyalty/loyalty_settings_view.h"

#include "core/format/ariary.h"
#include "core/format/percent_format.h"
#include "core/live/when_finished.h"
#include "features/loyalty/tier_dialog.h"
#include "ui/app_card.h"
#include "ui/app_colors.h"
#include "ui/app_icon.h"
#include "ui/app_icons.h"
#include "ui/app_text.h"
#include "ui/app_theme.h"
#include "ui/app_top_bar.h"
#include "ui/fitting_scroll_area.h"
#include "ui/icon_tile_button.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace korvi::loyalty {

using namespace Qt::StringLiterals;

namespace {

// Shared set-up of the two page buttons; the object name is what identifies each one.
QPushButton *pageButton(const QString &text, const char *kind, const QString &name)
{
    auto *button = new QPushButton(text);
    button->setObjectName(name);
    button->setProperty(ui::buttonKind::property, QString::fromLatin1(kind));
    button->setCursor(Qt::PointingHandCursor);
    button->setAutoDefault(false);
    button->setMinimumHeight(46);
    return button;
}

// The explanatory paragraphs wrap to the page width instead of widening it.
QLabel *wrapped(const QString &text, const ui::TextStyle &style)
{
    QLabel *label = ui::styledLabel(text, style);
    label->setWordWrap(true);
    return label;
}

} // namespace

LoyaltySettingsView::LoyaltySettingsView(Actions actions, QWidget *parent)
    : QWidget(parent)
    , m_actions(std::move(actions))
    , m_topBar(new ui::AppTopBar(u"Fidélité"_s))
    , m_off(new QWidget)
    , m_defaults(pageButton(u"Utiliser les paliers conseillés"_s, ui::buttonKind::primary, u"loyalty-defaults"_s))
    , m_add(pageButton(u"Ajouter un palier"_s, ui::buttonKind::secondary, u"loyalty-add"_s))
    , m_rows(new QWidget)
    , m_rowsLayout(new QVBoxLayout(m_rows))
{
    setObjectName(u"LoyaltySettingsView"_s);
    // The top bar's back arrow goes through the same action as the screen's back, so the router
    // decides where it lands.
    m_topBar->setOnBack([this] { m_actions.back(); });

    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(4, 8, 4, 24);
    column->setSpacing(14);
    column->addWidget(wrapped(u"Plus un client dépense chez vous, plus sa remise grandit. Elle s'applique toute "
                              "seule dès que le caissier le choisit à la caisse."_s,
                              ui::AppText::body()));
    QLabel *advice = wrapped(u"Conseil : la marge d'une épicerie tourne souvent autour de 10 à 20 %. Une remise de "
                             "10 % mange presque tout le bénéfice."_s,
                             ui::AppText::po(500, 13.5, ui::colors::ink));
    advice->setObjectName(u"loyalty-advice"_s);
    // The advice sits on a violet card with a border line, apart from the plain explanation above
    // it.
    column->addWidget(new ui::AppCard(advice, 14, ui::colors::lightViolet, 12, ui::colors::line));

    auto *offColumn = new QVBoxLayout(m_off);
    offColumn->setContentsMargins(0, 4, 0, 0);
    offColumn->setSpacing(10);
    offColumn->addWidget(ui::styledLabel(u"Éteinte — aucun palier réglé"_s,
                                         ui::AppText::po(700, 15, ui::colors::mutedGrey), u"loyalty-off"_s));
    offColumn->addWidget(m_defaults);
    // m_off and m_rows are never visible together: rebuildRows shows the first only for an empty
    // list.
    column->addWidget(m_off);

    m_rowsLayout->setContentsMargins(0, 0, 0, 0);
    m_rowsLayout->setSpacing(10);
    column->addWidget(m_rows);

    m_add->setIcon(QIcon(ui::AppIcon::pixmap(QByteArray(ui::icons::plus), 18, ui::colors::brandViolet, 2.0)));
    m_add->setIconSize(QSize(18, 18));
    column->addWidget(m_add);
    column->addStretch(1);

    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(body);
    // Both backgrounds are turned off so the scroll area paints nothing of its own and the page
    // background shows behind the text.
    scroll->viewport()->setAutoFillBackground(false);
    body->setAutoFillBackground(false);

    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(24, 16, 24, 0);
    page->setSpacing(8);
    page->addWidget(m_topBar);
    page->addWidget(scroll, 1);

    connect(m_defaults, &QPushButton::clicked, this, &LoyaltySettingsView::useSuggestedTiers);
    // An empty index tells editTier that this is a new tier to append.
    connect(m_add, &QPushButton::clicked, this, [this] { editTier(std::nullopt); });
    // This runs with the empty list, so the page opens in its off state until setTiers brings the
    // stored tiers.
    rebuildRows();
}

QList<core::LoyaltyTier> LoyaltySettingsView::suggestedTiers()
{
    // Thresholds are in Ariary and percentBp in hundredths of a percent, so 200, 500 and 800 stand
    // for 2, 5 and 8 %.
    return {{.name = u"Bronze"_s, .threshold = 100000, .percentBp = 200},
            {.name = u"Argent"_s, .threshold = 300000, .percentBp = 500},
            {.name = u"Or"_s, .threshold = 1000000, .percentBp = 800}};
}

void LoyaltySettingsView::setTiers(const QList<core::LoyaltyTier> &tiers)
{
    // The rebuild is skipped only when the list matches and the layout holds one card per tier.
    // This spares the cards when the list saved by this view comes back unchanged.
    if (tiers == m_tiers && m_rowsLayout->count() == tiers.size())
        return;
    m_tiers = tiers;
    rebuildRows();
}

void LoyaltySettingsView::setBusy(bool busy)
{
    m_busy = busy;
    // This is also called at the end of rebuildRows, so freshly built cards take the current
    // state.
    m_defaults->setEnabled(!busy);
    m_add->setEnabled(!busy);
    // The search reaches each card's text button and bin, since both derive from QAbstractButton.
    for (QAbstractButton *button : m_rows->findChildren<QAbstractButton *>())
        button->setEnabled(!busy);
}

void LoyaltySettingsView::rebuildRows()
{
    // The layout is emptied from the front until takeAt returns null. Deleting each card also
    // drops its connections, whose captured indexes would be stale.
    while (QLayoutItem *item = m_rowsLayout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (int i = 0; i < m_tiers.size(); ++i)
        m_rowsLayout->addWidget(tierRow(i, m_tiers.at(i)));
    m_off->setVisible(m_tiers.isEmpty());
    m_rows->setVisible(!m_tiers.isEmpty());
    // The new cards are created enabled, so the current busy state is applied again to them.
    setBusy(m_busy);
}

QWidget *LoyaltySettingsView::tierRow(int index, const core::LoyaltyTier &tier)
{
    // The text is one button, so that a click anywhere on it edits the tier.
    auto *text = new QPushButton;
    // Names follow the position, for example "loyalty-edit-0" for the first tier.
    text->setObjectName(u"loyalty-edit-"_s + QString::number(index));
    text->setCursor(Qt::PointingHandCursor);
    text->setAutoDefault(false);
    text->setFlat(true);
    text->setStyleSheet(u"QPushButton { border: none; background: transparent; }"_s);
    text->setMinimumHeight(48);
    auto *lines = new QVBoxLayout(text);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(2);
    // The title reads as the name, a middle dot, a minus sign and the rate as a percentage.
    QLabel *title = ui::styledLabel(tier.name + u" · \u2212"_s + core::formatPercentBp(tier.percentBp) + u" %"_s,
                                    ui::AppText::po(700, 15));
    QLabel *from = ui::styledLabel(u"À partir de "_s + core::Ariary::format(tier.threshold),
                                   ui::AppText::po(500, 13, ui::colors::mutedGrey));
    for (QLabel *label : {title, from}) {
        // The labels let clicks pass through, so the button under them receives every click.
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        lines->addWidget(label);
    }
    // The button itself has no text, so it takes the title as its accessible name.
    text->setAccessibleName(title->text());

    auto *bin = new ui::IconTileButton(QByteArray(ui::icons::trash), 40, 20);
    bin->setObjectName(u"loyalty-delete-"_s + QString::number(index));
    bin->setIconColor(ui::colors::dangerRed);
    bin->setCursor(Qt::PointingHandCursor);
    bin->setToolTip(u"Supprimer"_s);

    auto *content = new QWidget;
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    row->addWidget(text, 1);
    row->addWidget(bin, 0, Qt::AlignVCenter);
    // The index is captured by value; it stays right because any change to m_tiers rebuilds every
    // row.
    connect(text, &QPushButton::clicked, this, [this, index] { editTier(index); });
    connect(bin, &QAbstractButton::clicked, this, [this, index] { deleteTier(index); });
    return new ui::AppCard(content, 12);
}

void LoyaltySettingsView::editTier(std::optional<int> index)
{
    // An index outside the list is ignored, and no index means a new tier.
    if (m_busy || (index && (*index < 0 || *index >= m_tiers.size())))
        return;
    // The current tier, if any, fills the dialog; a new tier opens with empty fields.
    const std::optional<core::LoyaltyTier> current = index ? std::optional(m_tiers.at(*index)) : std::nullopt;
    // The dialog answers after this returns, so the callback reads m_tiers and m_busy as they are
    // at that time.
    core::whenFinished(TierDialog::ask(this, current), this,
                       [this, index](QFuture<std::optional<core::LoyaltyTier>> asked) {
                           // A future that ended without any result counts as no tier.
                           const std::optional<core::LoyaltyTier> tier =
                               asked.resultCount() > 0 ? asked.result() : std::nullopt;
                           // Busy is checked again because a save may have started while the
                           // dialog was open.
                           if (!tier || m_busy)
                               return;
                           QList<core::LoyaltyTier> next = m_tiers;
                           // The index is checked against the current list. For example, while
                           // editing index 2 of three tiers, if the list drops to two, the edited
                           // tier is appended.
                           if (index && *index < next.size())
                               next[*index] = *tier;
                           else
                               next.append(*tier);
                           // m_tiers is not changed here; the list is shown only once the owner
                           // passes it back through setTiers.
                           m_actions.save(next);
                       });
}

void LoyaltySettingsView::deleteTier(int index)
{
    if (m_busy || index < 0 || index >= m_tiers.size())
        return;
    QList<core::LoyaltyTier> next = m_tiers;
    // Removing the last tier sends an empty list, which the screen saves as no tiers at all.
    next.removeAt(index);
    m_actions.save(next);
}

void LoyaltySettingsView::useSuggestedTiers()
{
    // This replaces the whole list, whatever it holds, by the three suggested tiers.
    if (!m_busy)
        m_actions.save(suggestedTiers());
}

} // namespace korvi::loyalty
