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

} // namespace korvi::cashier::internal
