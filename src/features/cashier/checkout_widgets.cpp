/*
 * Builds the small styled pieces of the checkout forms: flat link buttons, upper-case captions,
 * tall rounded text fields and choice chips, each styled through its own Qt stylesheet.
 * failureMessage turns a captured exception into the text shown to the user and logs it along the
 * way.
 */
#include "features/cashier/checkout_widgets.h"

#include "features/cashier/cashier_widgets.h"
#include "l10n/user_message.h"
#include "ui/app_text.h"

#include <QDebug>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace korvi::cashier::internal {

using namespace Qt::StringLiterals;

QPushButton *linkButton(const QString &text, const QString &name)
{
    // The flat look comes from the stylesheet set below, which also greys the text while the
    // button is disabled.
    QPushButton *link = kindButton(text, "");
    link->setObjectName(name);
    link->setFlat(true);
    link->setStyleSheet(u"QPushButton { border: none; background: transparent; color: #6D28D9; font-weight: 700;"
                        " padding: 6px 4px; text-align: left; } QPushButton:disabled { color: #A3A1AD; }"_s);
    return link;
}

QLabel *capsCaption(const QString &text)
{
    return styledLabel(text.toUpper(), ui::AppText::po(700, 11, ui::colors::mutedGrey, std::nullopt, 0.8));
}

QLineEdit *formField(const QString &name, const QString &hint)
{
    auto *field = new QLineEdit;
    field->setObjectName(name);
    field->setPlaceholderText(hint);
    field->setMinimumHeight(46);
    field->setStyleSheet(u"QLineEdit { background: #FFFFFF; border: 1px solid #ECE9F2; border-radius: 12px;"
                         " padding: 0 12px; } QLineEdit:focus { border: 1.5px solid #6D28D9; }"_s);
    ui::AppText::po(600, 15).applyTo(field);
    return field;
}

QString failureMessage(std::exception_ptr error)
{
    try {
        // A null pointer skips the rethrow, so nothing is logged and userMessage receives the null
        // pointer as it is.
        if (error)
            std::rethrow_exception(error);
    } catch (const std::exception &e) {
        qWarning() << "checkout step failed:" << e.what();
    } catch (...) {
        qWarning() << "checkout step failed";
    }
    // The rethrow serves only the log; the caught exception is dropped, and the original pointer
    // decides the message.
    return l10n::userMessage(error);
}

QString chipStyle(bool selected)
{
    return selected ? u"QPushButton { background: #6D28D9; color: #FFFFFF; border: none; border-radius: 16px;"
                      " padding: 6px 14px; font-weight: 600; }"_s
                    : u"QPushButton { background: #F1ECFB; color: #6D28D9; border: none; border-radius: 16px;"
                      " padding: 6px 14px; font-weight: 600; } QPushButton:hover { background: #E4DAF8; }"_s;
}

} // namespace korvi::cashier::internal
