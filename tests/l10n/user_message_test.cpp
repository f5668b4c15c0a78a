/*
 * Checks that userMessage turns a failure into the French text chosen by its error code. A
 * parameterised suite feeds it exceptions of several kinds, built with a code and a detail string
 * that never reaches the output, and expects the coded text. An uncoded exception, a thrown int
 * and a null pointer all fall to one generic text. A second test expands the list of every error
 * code and requires a non-empty text for each, distinct from the generic one and from every other
 * code's, with a name spelled like its enumerator.
 */
#include "l10n/user_message.h"

#include "core/error/argument_error.h"
#include "core/error/shop_file_set_aside_error.h"
#include "l10n/app_localizations.h"

#include <QSet>
#include <gtest/gtest.h>

using korvi::core::ArgumentError;
using korvi::core::ErrorCode;
using korvi::core::NotFoundError;
using korvi::core::ShopFileSetAsideError;
using korvi::core::StateError;
using korvi::l10n::userMessage;

namespace {

struct MessageCase
{
    const char *name;
    // Holds a copy of the thrown object, so each case keeps its exception alive for the whole
    // suite.
    std::exception_ptr error;
    const char16_t *french;
};

class UserMessageTest : public ::testing::TestWithParam<MessageCase>
{
};

// Each parameter passes only its exception pointer to userMessage, and the result must equal the
// French text exactly.
TEST_P(UserMessageTest, GivesTheFrenchTextOfTheCode)
{
    EXPECT_EQ(userMessage(GetParam().error), QString::fromUtf16(GetParam().french));
}

// Builds E from the forwarded arguments and wraps it in an exception_ptr, so cases can be written
// inline without a throw and catch.
template<class E, class... Args>
std::exception_ptr error(Args &&...args)
{
    return std::make_exception_ptr(E(std::forward<Args>(args)...));
}

// The last argument names each instantiation after its name field, so those names must stay unique
// and made only of letters, digits and underscores, as gtest requires.
INSTANTIATE_TEST_SUITE_P(
    Refusals, UserMessageTest,
    ::testing::Values(
        MessageCase{"SessionAlreadyOpen", error<StateError>(ErrorCode::cashSessionAlreadyOpen, "x"),
                    u"une caisse est déjà ouverte"},
        MessageCase{"SessionAlreadyClosed", error<StateError>(ErrorCode::cashSessionAlreadyClosed, "x"),
                    u"caisse déjà clôturée"},
        MessageCase{"ActiveAdminNotFound", error<NotFoundError>(ErrorCode::activeAdminNotFound, "x"),
                    u"Administrateur actif introuvable"},
        MessageCase{"PaymentInvalidAmount",
                    error<ArgumentError>(QStringLiteral("amount"), QStringLiteral("payment refused"),
                                         ErrorCode::paymentInvalidAmount),
                    u"Indiquez un montant supérieur à zéro."},
        MessageCase{"BackupTooNew", error<StateError>(ErrorCode::backupTooNewVersion, "x"),
                    u"Cette sauvegarde vient d'une version plus récente de Korvi+. Mets l'application à jour."},
        MessageCase{"BackupNoActiveUser", error<StateError>(ErrorCode::backupNoActiveUser, "x"),
                    u"Sauvegarde invalide : aucun utilisateur actif."},
        MessageCase{
            "BackupValueOutOfRange", error<StateError>(ErrorCode::backupValueOutOfRange, "x"),
            u"Sauvegarde invalide : un montant ou une quantité dépasse la limite permise. Rien n'a été restauré."},
        MessageCase{"QuantityWithItsValue",
                    error<ArgumentError>(QStringLiteral("quantityMilli"), QStringLiteral("0"),
                                         QStringLiteral("must be positive"), ErrorCode::quantityNotPositive),
                    u"La quantité doit être supérieure à zéro."},
        MessageCase{"ShopFileSetAsideNamesTheCopyAndTheNameToGiveIt",
                    error<ShopFileSetAsideError>(QStringLiteral("/home/rova/Documents/pallimora.sqlite"),
                                                 QStringLiteral("/home/rova/Documents/pallimora copie du "
                                                                "2024-06-15 10h30.sqlite")),
                    u"Rien n'a été enregistré : un autre fichier a pris la place de celui de la boutique. Les "
                    u"données de la boutique sont dans « /home/rova/Documents/pallimora copie du 2024-06-15 "
                    u"10h30.sqlite ». Fermez Korvi+, mettez l'autre fichier de côté, puis renommez cette copie "
                    u"« pallimora.sqlite » pour continuer."},
        // A write the disk had no room for: retrying cannot work until room is made.
        MessageCase{
            "DiskFull",
            error<korvi::core::CodedFailure<std::runtime_error>>(ErrorCode::diskFull, "database or disk is full"),
            u"Le disque est plein : libérez de la place, puis réessayez."},
        MessageCase{"AlreadyRunning", error<StateError>(ErrorCode::alreadyRunning, "x"),
                    u"Korvi+ est déjà ouvert sur cet ordinateur. Fermez l'autre fenêtre avant d'en ouvrir une "
                    u"nouvelle."},
        // Without a code, the message is never shown, even a French one.
        MessageCase{"Uncoded", error<std::logic_error>("une caisse est déjà ouverte"),
                    u"Une erreur inattendue est survenue. Réessayez."},
        MessageCase{"NotAStandardException", std::make_exception_ptr(42),
                    u"Une erreur inattendue est survenue. Réessayez."},
        MessageCase{"Null", std::exception_ptr(), u"Une erreur inattendue est survenue. Réessayez."}),
    [](const auto &testCase) { return std::string(testCase.param.name); });

// Adding a code to KORVI_ERROR_CODES without a French text, or reusing another code's text, fails
// here.
TEST(UserMessage, EveryCodeHasATextOfItsOwn)
{
    // The generic text, taken from a null pointer, which the parameterised suite shows is also
    // what uncoded failures get.
    const QString fallback = userMessage(std::exception_ptr());
    QSet<QString> seen;
// For one code, the macro builds a StateError with a placeholder detail and checks the text is
// non-empty, is not the fallback and is not already in seen. It then checks that errorCodeName
// returns the enumerator's own spelling, produced by #code.
#define KORVI_CHECK_CODE(code)                                                                                         \
    {                                                                                                                  \
        const QString text = userMessage(StateError(ErrorCode::code, "x"));                                            \
        EXPECT_FALSE(text.isEmpty()) << #code;                                                                         \
        EXPECT_NE(text, fallback) << #code;                                                                            \
        EXPECT_FALSE(seen.contains(text)) << #code << " shares its text";                                              \
        seen.insert(text);                                                                                             \
        EXPECT_STREQ(korvi::core::errorCodeName(ErrorCode::code), #code);                                              \
    }
    // Expands the check once for each code in the X-macro list, so the test covers new codes
    // without being edited.
    KORVI_ERROR_CODES(KORVI_CHECK_CODE)
#undef KORVI_CHECK_CODE
}

} // namespace
