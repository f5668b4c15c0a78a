#pragma once

#include <QString>

class QLineEdit;

namespace korvi::stock {

// A white rounded search field with a magnifier before the text, named `name`.
QLineEdit *stockSearchField(const QString &name, const QString &hint);

} // namespace korvi::stock
