#include "features/stock/stock_search_field.h"

#include "features/stock/stock_widgets.h"
#include "ui/app_colors.h"
#include "ui/app_icon.h"
#include "ui/app_icons.h"
#include "ui/scanner_input.h"

#include <QLineEdit>

namespace korvi::stock {

QLineEdit *stockSearchField(const QString &name, const QString &hint)
{
    QLineEdit *field = internal::formField(name);
    field->setPlaceholderText(hint);
    field->setClearButtonEnabled(true);
    // A field made for what is looked for: a scanned code stays here as typed.
    ui::ScannerInput::takeAsText(field);
    field->addAction(QIcon(ui::AppIcon::pixmap(QByteArray(ui::icons::search), 18, ui::colors::mutedGrey)),
                     QLineEdit::LeadingPosition);
    return field;
}

} // namespace korvi::stock
