/*
 * Fuzzes the sale-fee decoder: inputs it rejects with std::invalid_argument end the iteration, any
 * other exception reaches the driver as a failure, and accepted fees must decode back equal after
 * encoding.
 */
#include "core/sale/sale_fee.h"
#include "fuzz_driver.h"

#include <stdexcept>

using namespace korvi::core;
using korvi::test::fuzz::require;

// decodeSaleFees throws std::invalid_argument and nothing else; what it reads is
// written and read back unchanged.
int main(int argc, char **argv)
{
    const QList<QByteArray> seeds{
        R"([{"label":"Livraison","amount":2000}])",
        R"([{"label":"Emballage","amount":150,"percentBp":250,"base":6000},{"label":"Frais","amount":0}])",
        R"([{"label":" Taxe ","amount":9223372036854775807,"percentBp":null,"base":null}])",
    };
    return korvi::test::fuzz::runFuzz(argc, argv, seeds, [](const QByteArray &input) {
        QList<AppliedSaleFee> fees;
        try {
            fees = decodeSaleFees(QString::fromUtf8(input));
        } catch (const std::invalid_argument &) {
            return;
        }
        const std::optional<QString> written = encodeSaleFees(fees);
        // The second decode is outside the try, so an invalid_argument thrown on the encoder's own
        // output fails the run.
        require(decodeSaleFees(written) == fees, "fees read back differently");
    });
}
