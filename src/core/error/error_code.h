#pragma once

namespace korvi::core {

// The refusals and failures that a screen may have to explain, one stable code each.
// The code travels beside the exception's message (CodedError); l10n::userMessage turns
// it into the French text shown. Codes are never renumbered by meaning: add new ones.
#define KORVI_ERROR_CODES(X)                                                                                           \
    /* Sales */                                                                                                        \
    X(emptyCart)                                                                                                       \
    X(chequeNeedsReference)                                                                                            \
    X(creditNeedsCustomer)                                                                                             \
    X(downPaymentOutOfRange)                                                                                           \
    X(paymentUnknownSale)                                                                                              \
    X(paymentInvalidAmount)                                                                                            \
    X(paymentExceedsDebt)                                                                                              \
    X(saleNotFound)                                                                                                    \
    X(saleAlreadyCancelled)                                                                                            \
    X(reasonRequired)                                                                                                  \
    /* Stock and catalogue */                                                                                          \
    X(quantityNotPositive)                                                                                             \
    X(productNotFound)                                                                                                 \
    X(nameRequired)                                                                                                    \
    /* Cash and expenses */                                                                                            \
    X(cashSessionAlreadyOpen)                                                                                          \
    X(cashSessionAlreadyClosed)                                                                                        \
    X(cashSessionRequired)                                                                                             \
    X(amountNotPositive)                                                                                               \
    X(expenseNotFound)                                                                                                 \
    X(descriptionRequired)                                                                                             \
    X(invalidPeriod)                                                                                                   \
    /* Users and settings */                                                                                           \
    X(activeAdminNotFound)                                                                                             \
    X(invalidPin)                                                                                                      \
    X(unknownMobileMoneyMethod)                                                                                        \
    X(invalidArgument)                                                                                                 \
    /* Backup files */                                                                                                 \
    X(backupInvalidFile)                                                                                               \
    X(backupTooNewVersion)                                                                                             \
    X(backupNoActiveUser)                                                                                              \
    X(backupValueOutOfRange)                                                                                           \
    /* The shop file */                                                                                                \
    X(databaseClosed)                                                                                                  \
    X(databaseBusy)                                                                                                    \
    X(databaseUnreadable)                                                                                              \
    X(databaseFailure)                                                                                                 \
    X(invalidData)                                                                                                     \
    X(shopFileRefused)                                                                                                 \
    X(shopFileNotPutBack)                                                                                              \
    X(shopFileSetAside)                                                                                                \
    /* The program */                                                                                                  \
    X(alreadyRunning)                                                                                                  \
    /* Pictures chosen by the user */                                                                                  \
    X(pictureTooLarge)                                                                                                 \
    X(pictureDamaged)                                                                                                  \
    /* The disk that holds the shop file: no room left to write */                                                     \
    X(diskFull)                                                                                                        \
    /* The shop file: another program's database stands at its path */                                                 \
    X(shopFileForeign)                                                                                                 \
    /* The shop file: a shop of an earlier version could not be upgraded */                                            \
    X(shopUpgradeFailed)

// Enumerator values follow the order of the list, starting at 0: emptyCart is 0,
// chequeNeedsReference is 1, and so on. Inserting an entry mid-list would shift every later value,
// while appending at the end leaves all existing values unchanged. No underlying type is given, so
// it is int, as for any scoped enum.
enum class ErrorCode {
// Each X(name) expands to "name,". The trailing comma after the last enumerator is allowed in an
// enumerator list, so the list needs no special last entry.
#define KORVI_ERROR_CODE_ENUM(name) name,
    // The helper macro is undefined right after use, so its name does not leak to files that
    // include this header. errorCodeName() defines its own helper on the same pattern and
    // undefines it in the same way.
    KORVI_ERROR_CODES(KORVI_ERROR_CODE_ENUM)
#undef KORVI_ERROR_CODE_ENUM
};

// The code as text, the same as its enumerator: "cashSessionAlreadyOpen" (logs, tests).
const char *errorCodeName(ErrorCode code);

} // namespace korvi::core
