/*
 * Builds small, styled form widgets with a fixed look: an outlined line edit, a themed push
 * button, a flat link button and an upper-case caption. Each function creates the widget without a
 * parent and returns it, so it belongs to whichever layout or widget the caller adds it to.
 * Colours come from the shared palette, and fonts are applied through `AppText` after any style
 * sheet is set.
 */
#include "features/common/form_widgets.h"

#include "ui/app_colors.h"
#include "ui/app_text.h"
#include "ui/app_theme.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace korvi::common {

using namespace Qt::StringLiterals;

QLineEdit *outlinedField(const QString &name, const QString &placeholder)
{
    auto *box = new QLineEdit;
    box->setObjectName(name);
    box->setPlaceholderText(placeholder);
    box->setMinimumHeight(44);
    // The palette colours are put into the style sheet by name. Focus thickens the border to 1.5px
    // and turns it violet.
    box->setStyleSheet(u"QLineEdit { background: %1; border: 1px solid %2; border-radius: 10px; padding: 0 12px; }"
                       " QLineEdit:focus { border: 1.5px solid %3; }"_s.arg(ui::colors::white.name(),
                                                                            ui::colors::faintGrey.name(),
                                                                            ui::colors::brandViolet.name()));
    ui::AppText::po(500, 14).applyTo(box);
    return box;
}

QPushButton *kindButton(const QString &text, const char *kind, const QString &name)
{
    auto *button = new QPushButton(text);
    button->setObjectName(name);
    // The style depends on this dynamic property, so `kind` must be one of the theme's
    // `buttonKind` names.
    button->setProperty(ui::buttonKind::property, QString::fromLatin1(kind));
    button->setMinimumHeight(48);
    button->setCursor(Qt::PointingHandCursor);
    // Only the secondary kind gets dark ink text; every other kind, and any unknown one, gets
    // white text.
    ui::AppText::po(700, 15, qstrcmp(kind, ui::buttonKind::secondary) == 0 ? ui::colors::ink : ui::colors::white)
        .applyTo(button);
    return button;
}

QPushButton *linkButton(const QString &text, const QString &name)
{
    auto *button = new QPushButton(text);
    button->setObjectName(name);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    // `text-align: left` and the small padding make it read like a link rather than a button.
    button->setStyleSheet(u"QPushButton { border: none; background: transparent; color: %1; padding: 6px 2px;"
                          " text-align: left; } QPushButton:hover { text-decoration: underline; }"_s.arg(
                              ui::colors::brandViolet.name()));
    ui::AppText::po(600, 13, ui::colors::brandViolet).applyTo(button);
    return button;
}

QLabel *caption(const QString &text)
{
    // Upper-casing is done here, so callers pass the caption in normal case.
    return ui::styledLabel(text.toUpper(), ui::AppText::po(700, 11, ui::colors::mutedGrey, std::nullopt, 0.6));
}

} // namespace korvi::common
