#pragma once

#include <QString>
#include <QtGlobal>

namespace korvi::l10n {

// The short compact form of a whole number in French: below 1000 in plain digits;
// otherwise the number in thousands ("k"), millions ("M") or billions ("Md"),
// with one decimal after a comma while it is below 10 and a decimal is needed,
// and a no-break space before the suffix: 1200 gives "1,2 k", 15000 "15 k",
// 1000000 "1 M". Halves round away from zero; a value that rounds up to 1000 of
// one unit is written in the next unit (999 999 gives "1 M").
QString compactNumber(qint64 value);

} // namespace korvi::l10n
