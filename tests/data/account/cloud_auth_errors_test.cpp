#include "data/account/cloud_auth_error.h"
#include "data/account/cloud_auth_errors.h"

#include <gtest/gtest.h>

namespace korvi::test {
namespace {

struct FailureCase
{
    const char *name;
    std::exception_ptr error;
    bool alreadyRegistered;
    const char *text;
};

class CloudAuthErrorsTest : public ::testing::TestWithParam<FailureCase>
{
};

TEST_P(CloudAuthErrorsTest, GivesTheMessageOfTheFirstRuleThatFits)
{
    const FailureCase &failure = GetParam();
    EXPECT_EQ(data::isEmailAlreadyRegistered(failure.error), failure.alreadyRegistered);
    EXPECT_EQ(data::cloudAuthErrorText(failure.error), QString::fromUtf8(failure.text));
}

const char *const kExists = "Cette adresse a déjà un compte. Connecte-toi plutôt que d'en créer un nouveau.";
const char *const kNoNetwork = "Pas de connexion Internet. Vérifiez votre réseau, puis réessayez.";
const char *const kOther = "Connexion impossible. Vérifie l'e-mail / le mot de passe et le réseau.";

template<class E>
std::exception_ptr failure(E error)
{
    return std::make_exception_ptr(std::move(error));
}

INSTANTIATE_TEST_SUITE_P(
    Failures, CloudAuthErrorsTest,
    ::testing::Values(
        // The code decides even when the backend's message says something else.
        FailureCase{"code", failure(data::CloudAuthError(QStringLiteral("Signup refused"), QStringLiteral("email_exists"))),
                    true, kExists},
        FailureCase{"wording", failure(data::CloudAuthError(QStringLiteral("User already registered"))), true, kExists},
        FailureCase{"plain", failure(std::runtime_error("AuthApiError: user_already_exists")), true, kExists},
        FailureCase{"network", failure(std::runtime_error("Connection refused by peer")), false, kNoNetwork},
        FailureCase{"refusal", failure(data::CloudAuthError(QStringLiteral("Invalid login credentials"),
                                                            QStringLiteral("invalid_credentials"))),
                    false, "Invalid login credentials"},
        FailureCase{"other", failure(std::runtime_error("boom")), false, kOther},
        FailureCase{"none", std::exception_ptr(), false, kOther}),
    [](const ::testing::TestParamInfo<FailureCase> &param) { return std::string(param.param.name); });

} // namespace
} // namespace korvi::test
