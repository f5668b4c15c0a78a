/*
 * Builds the widgets shared by the import views: a red notice card, a wrapping body label, a
 * top-aligned column of parts, and a tall action button. Each is created without a parent and
 * named by the caller, so the views and tests can find parts by object name.
 */
#include "features/import/import_widgets.h"

#include "ui/app_card.h"
#include "ui/app_colors.h"
#include "ui/app_text.h"
#include "ui/app_theme.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace korvi::importing::internal {

namespace {

// Passed to AppCard as the notice's background and border colors.
constexpr QColor kNoticeGround{0xFD, 0xEC, 0xEF};
constexpr QColor kNoticeBorder{0xF6, 0xC4, 0xCD};

} // namespace

QWidget *redNotice(const QString &text, const QString &objectName)
{
    auto *label = new QLabel(text);
    // The label is named after the notice plus "-text". ImportFlow looks up its error label by
    // that name, so changing the suffix breaks the error view.
    label->setObjectName(objectName + QStringLiteral("-text"));
    label->setWordWrap(true);
    ui::AppText::po(600, 13, ui::colors::dangerRed).applyTo(label);
    auto *card = new ui::AppCard(label, 14, kNoticeGround, 12, kNoticeBorder);
    card->setObjectName(objectName);
    return card;
}

QLabel *bodyLine(const QString &text, const QString &objectName)
{
    auto *label = new QLabel(text);
    label->setObjectName(objectName);
    label->setWordWrap(true);
    ui::AppText::body().applyTo(label);
    return label;
}

QWidget *viewOf(const QString &objectName, const QList<QWidget *> &parts)
{
    auto *view = new QWidget;
    view->setObjectName(objectName);
    auto *layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);
    for (QWidget *part : parts)
        layout->addWidget(part);
    // The trailing stretch keeps the parts at the top when the view is taller than they are.
    layout->addStretch(1);
    return view;
}

QPushButton *actionButton(const QString &text, const char *kind, const QString &objectName)
{
    auto *button = new QPushButton(text);
    button->setObjectName(objectName);
    // The kind is stored as a dynamic property whose name comes from ui::buttonKind::property.
    button->setProperty(ui::buttonKind::property, QString::fromLatin1(kind));
    button->setCursor(Qt::PointingHandCursor);
    // Turned off so that focusing the button does not make it a default button that Enter would
    // press.
    button->setAutoDefault(false);
    button->setMinimumHeight(48);
    return button;
}

} // namespace korvi::importing::internal
