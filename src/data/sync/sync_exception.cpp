/*
 * Joins the failure texts with " | " for what() and keeps the list itself for errors().
 */
#include "data/sync/sync_exception.h"

namespace korvi::data {

SyncException::SyncException(QStringList errors)
    : std::runtime_error(
          QString(QStringLiteral("SyncException(") + errors.join(QStringLiteral(" | ")) + QLatin1Char(')')).toStdString())
    , m_errors(std::move(errors))
{
}

} // namespace korvi::data
