/*
 * Builds the what() text by prefixing "ShopsException: " to the message, and keeps the bare
 * message and the refusal flag for the accessors.
 */
#include "data/shops/shops_exception.h"

namespace korvi::data {

ShopsException::ShopsException(const QString &message, bool refused)
    : std::runtime_error(QString(QStringLiteral("ShopsException: ") + message).toStdString())
    , m_message(message)
    , m_refused(refused)
{
}

} // namespace korvi::data
