/*
 * Turns a caught failure into the French text a screen shows. userMessage rethrows the
 * exception_ptr to see whether it is a core::CodedError. textOf first tries the three error
 * subclasses that carry paths and builds texts that name those files. Failing that, it maps the
 * error code through a switch to the matching AppLocalizations method. A null pointer or any other
 * exception gives errorUnexpected. pictureRefusalOr gives the error's text only for the two
 * picture codes and the caller's fallback for anything else.
 */
#include "l10n/user_message.h"

#include "core/error/coded_error.h"
#include "core/error/foreign_shop_file_error.h"
#include "core/error/shop_file_set_aside_error.h"
#include "core/error/shop_upgrade_failed_error.h"
#include "l10n/app_localizations.h"

#include <QDir>
#include <QFileInfo>

namespace korvi::l10n {

namespace {

// The switch has no default, so a compiler can warn when a new ErrorCode is left unhandled.
QString textOf(core::ErrorCode code, const AppLocalizations &t)
{
    using core::ErrorCode;
    switch (code) {
    case ErrorCode::emptyCart:
        return t.errorEmptyCart();
    case ErrorCode::chequeNeedsReference:
        return t.errorChequeNeedsReference();
    case ErrorCode::creditNeedsCustomer:
        return t.errorCreditNeedsCustomer();
    case ErrorCode::downPaymentOutOfRange:
        return t.errorDownPaymentOutOfRange();
    case ErrorCode::paymentUnknownSale:
        return t.errorPaymentUnknownSale();
    case ErrorCode::paymentInvalidAmount:
        return t.errorPaymentInvalidAmount();
    case ErrorCode::paymentExceedsDebt:
        return t.errorPaymentExceedsDebt();
    case ErrorCode::saleNotFound:
        return t.errorSaleNotFound();
    case ErrorCode::saleAlreadyCancelled:
        return t.errorSaleAlreadyCancelled();
    case ErrorCode::reasonRequired:
        return t.errorReasonRequired();
    case ErrorCode::quantityNotPositive:
        return t.errorQuantityNotPositive();
    case ErrorCode::productNotFound:
        return t.errorProductNotFound();
    case ErrorCode::nameRequired:
        return t.errorNameRequired();
    case ErrorCode::cashSessionAlreadyOpen:
        return t.errorCashSessionAlreadyOpen();
    case ErrorCode::cashSessionAlreadyClosed:
        return t.errorCashSessionAlreadyClosed();
    case ErrorCode::cashSessionRequired:
        return t.errorCashSessionRequired();
    case ErrorCode::amountNotPositive:
        return t.errorAmountNotPositive();
    case ErrorCode::expenseNotFound:
        return t.errorExpenseNotFound();
    case ErrorCode::descriptionRequired:
        return t.errorDescriptionRequired();
    case ErrorCode::invalidPeriod:
        return t.errorInvalidPeriod();
    case ErrorCode::activeAdminNotFound:
        return t.errorActiveAdminNotFound();
    case ErrorCode::invalidPin:
        return t.errorInvalidPin();
    case ErrorCode::unknownMobileMoneyMethod:
        return t.errorUnknownMobileMoneyMethod();
    case ErrorCode::invalidArgument:
        return t.errorInvalidArgument();
    case ErrorCode::backupInvalidFile:
        return t.errorBackupInvalidFile();
    case ErrorCode::backupTooNewVersion:
        return t.errorBackupTooNewVersion();
    case ErrorCode::backupNoActiveUser:
        return t.errorBackupNoActiveUser();
    case ErrorCode::backupValueOutOfRange:
        return t.errorBackupValueOutOfRange();
    case ErrorCode::databaseClosed:
        return t.errorDatabaseClosed();
    case ErrorCode::databaseBusy:
        return t.errorDatabaseBusy();
    case ErrorCode::databaseUnreadable:
        return t.errorDatabaseUnreadable();
    case ErrorCode::databaseFailure:
        return t.errorDatabaseFailure();
    case ErrorCode::invalidData:
        return t.errorInvalidData();
    case ErrorCode::shopFileRefused:
        return t.fileDialogShopFileRefused();
    case ErrorCode::shopFileNotPutBack:
        return t.errorShopFileNotPutBack();
    case ErrorCode::shopFileSetAside:
        // Without the files' names (ShopFileSetAsideError gives them).
        return t.errorShopFileTaken();
    case ErrorCode::alreadyRunning:
        return t.errorAlreadyRunning();
    case ErrorCode::pictureTooLarge:
        return t.errorPictureTooLarge();
    case ErrorCode::pictureDamaged:
        return t.errorPictureDamaged();
    case ErrorCode::diskFull:
        return t.errorDiskFull();
    case ErrorCode::shopFileForeign:
        // Without the file's name (ForeignShopFileError gives it).
        return t.errorShopFileForeignUnnamed();
    case ErrorCode::shopUpgradeFailed:
        // Without the file's name (ShopUpgradeFailedError gives it).
        return t.errorShopUpgradeFailedUnnamed();
    }
    // Reached only by a value outside the listed enumerators, such as one cast from an integer.
    return t.errorUnexpected();
}

// The subclass checks must come before the code switch, because for these errors the switch only
// has texts that name no file.
QString textOf(const core::CodedError &coded, const AppLocalizations &t)
{
    // The refusals that name something of their own.
    if (const auto *setAside = dynamic_cast<const core::ShopFileSetAsideError *>(&coded)) {
        // Native separators show the copy's path as the platform writes it. The shop file is
        // reduced to its bare file name.
        return t.errorShopFileSetAside(QDir::toNativeSeparators(setAside->copyPath()),
                                       QFileInfo(setAside->shopPath()).fileName());
    }
    if (const auto *foreign = dynamic_cast<const core::ForeignShopFileError *>(&coded))
        return t.errorShopFileForeign(QDir::toNativeSeparators(foreign->path()));
    if (const auto *notUpgraded = dynamic_cast<const core::ShopUpgradeFailedError *>(&coded))
        return t.errorShopUpgradeFailed(QDir::toNativeSeparators(notUpgraded->path()));
    return textOf(coded.code(), t);
}

} // namespace

QString userMessage(std::exception_ptr error, const AppLocalizations &texts)
{
    // Rethrowing a null exception_ptr is undefined behaviour, so null is answered before the try.
    if (!error)
        return texts.errorUnexpected();
    try {
        // Rethrowing and catching is the way to test the type held by an exception_ptr.
        std::rethrow_exception(error);
    } catch (const core::CodedError &coded) {
        return textOf(coded, texts);
    } catch (...) {
        return texts.errorUnexpected();
    }
}

// The same mapping, with the texts from AppLocalizations::of().
QString userMessage(std::exception_ptr error)
{
    return userMessage(std::move(error), AppLocalizations::of());
}

QString userMessage(const std::exception &error)
{
    // The exception is already caught here, so dynamic_cast stands in for the rethrow.
    if (const auto *coded = dynamic_cast<const core::CodedError *>(&error))
        return textOf(*coded, AppLocalizations::of());
    return AppLocalizations::of().errorUnexpected();
}

QString pictureRefusalOr(std::exception_ptr error, const QString &otherwise)
{
    try {
        // A null error skips the rethrow and falls through to `otherwise`.
        if (error)
            std::rethrow_exception(error);
    } catch (const core::CodedError &coded) {
        // userMessage rethrows once more to build the text. Every other code, and every other
        // exception swallowed by catch(...), ends at `otherwise`.
        if (coded.code() == core::ErrorCode::pictureTooLarge || coded.code() == core::ErrorCode::pictureDamaged)
            return userMessage(error);
    } catch (...) {
    }
    return otherwise;
}

} // namespace korvi::l10n
