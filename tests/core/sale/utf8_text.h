#pragma once

#include <QString>

namespace korvi::test {

// French texts in the tests are written as UTF-8 literals.
inline QString s(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

} // namespace korvi::test
