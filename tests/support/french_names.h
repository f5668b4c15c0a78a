#pragma once

#include <QStringList>

namespace korvi::test {

// Names as a shop types them, in no order: accented capitals and small letters, first
// letters of either case.
inline const QStringList kUnsortedNames{QStringLiteral("Élodie"), QStringLiteral("Rakoto"), QStringLiteral("andry"),
                                        QStringLiteral("Zoé"),    QStringLiteral("émile"),  QStringLiteral("Bako")};

// The same names as a French reader lists them: an accented letter with its letter, case
// ignored. Code-unit order would put "Bako", "Rakoto" and "Zoé" before "andry", and the
// accented names last.
inline const QStringList kNamesInFrenchOrder{QStringLiteral("andry"),  QStringLiteral("Bako"),
                                             QStringLiteral("Élodie"), QStringLiteral("émile"),
                                             QStringLiteral("Rakoto"), QStringLiteral("Zoé")};

} // namespace korvi::test
