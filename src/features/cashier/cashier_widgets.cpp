#include "features/cashier/cashier_widgets.h"

#include "l10n/app_localizations.h"
#include "ui/app_icon.h"
#include "ui/app_icons.h"
#include "ui/app_theme.h"

#include <QDebug>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>

namespace korvi::cashier::internal {

QLabel *styledLabel(const QString &text, const ui::TextStyle &style, bool wrap)
{
    QLabel *label = ui::styledLabel(text, style);
    label->setWordWrap(wrap);
    return label;
}

QPushButton *kindButton(const QString &text, const char *kind)
{
    auto *button = new QPushButton(text);
    button->setProperty(ui::buttonKind::property, QString::fromLatin1(kind));
    button->setCursor(Qt::PointingHandCursor);
    // Inside a sheet, Enter must not press whichever button comes first.
    button->setAutoDefault(false);
    return button;
}

QLineEdit *searchField(const QString &name, const QString &hint)
{
    auto *field = new QLineEdit;
    field->setObjectName(name);
    field->setPlaceholderText(hint);
    field->addAction(QIcon(ui::AppIcon::pixmap(QByteArray(ui::icons::search), 18, ui::colors::mutedGrey)),
                     QLineEdit::LeadingPosition);
    field->setMinimumHeight(44);
    field->setStyleSheet(QStringLiteral("QLineEdit { background: #FFFFFF; border: 1px solid #ECE9F2;"
                                        " border-radius: 12px; padding: 0 8px; }"
                                        " QLineEdit:focus { border: 1.5px solid #6D28D9; }"));
    ui::AppText::po(500, 14).applyTo(field);
    return field;
}

QPushButton *rowButton(const QString &name, const QString &styleSheet)
{
    auto *row = new QPushButton;
    row->setObjectName(name);
    row->setCursor(Qt::PointingHandCursor);
    row->setAutoDefault(false);
    row->setStyleSheet(styleSheet);
    return row;
}

void fitRowButton(QPushButton *row)
{
    for (QLabel *label : row->findChildren<QLabel *>())
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
    if (row->layout())
        row->setMinimumHeight(row->layout()->sizeHint().height());
}

void setInert(QWidget *widget, bool inert)
{
    widget->setEnabled(!inert);
    if (!inert) {
        widget->setGraphicsEffect(nullptr);
        return;
    }
    if (!widget->graphicsEffect()) {
        auto *faded = new QGraphicsOpacityEffect(widget);
        faded->setOpacity(0.5);
        widget->setGraphicsEffect(faded);
    }
}

QString failureText(std::exception_ptr error)
{
    // Storage messages are English and technical: the cashier gets one French sentence,
    // the log gets the details.
    try {
        if (error)
            std::rethrow_exception(error);
    } catch (const std::exception &e) {
        qWarning() << "action failed:" << e.what();
    } catch (...) {
        qWarning() << "action failed";
    }
    return l10n::AppLocalizations::of().actionFailed();
}

} // namespace korvi::cashier::internal
