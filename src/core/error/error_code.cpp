/*
 * Expands the code list into one switch case per enumerator, each returning the enumerator's own
 * spelling. A value outside the enumeration falls through to "unknown".
 */
#include "core/error/error_code.h"

namespace korvi::core {

const char *errorCodeName(ErrorCode code)
{
    switch (code) {
#define KORVI_ERROR_CODE_NAME(name)                                                                                    \
    case ErrorCode::name:                                                                                              \
        return #name;
        KORVI_ERROR_CODES(KORVI_ERROR_CODE_NAME)
#undef KORVI_ERROR_CODE_NAME
    }
    return "unknown";
}

} // namespace korvi::core
