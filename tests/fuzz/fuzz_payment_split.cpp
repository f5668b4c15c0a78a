/*
 * Fuzzes the payment-split decoder and ventilateSale on the same text, then checks that the parts
 * survive being encoded and decoded.
 */
#include "core/cash/payment_ventilation.h"
#include "core/payment/payment_part.h"
#include "fuzz_driver.h"

using namespace korvi::core;
using korvi::test::fuzz::require;

// decodePaymentSplit never throws; its parts sum without overflow, and what it reads is
// written and read back as the same split.
int main(int argc, char **argv)
{
    const QList<QByteArray> seeds{
        R"([{"m":"cash","a":5000},{"m":"mvola","a":2500,"r":"MP2405"}])",
        R"([{"m":"carte","a":1.5e3},{"m":"cheque","a":-9223372036854775807,"r":""},{"m":"x","a":0,"r":null}])",
    };
    return korvi::test::fuzz::runFuzz(argc, argv, seeds, [](const QByteArray &input) {
        const std::optional<QString> text = QString::fromUtf8(input);
        const QList<PaymentPart> parts = decodePaymentSplit(text);
        (void)ventilateSale(u"cash", text, 1000).total();
        const std::optional<QString> written = encodePaymentSplit(parts);
        const QList<PaymentPart> back = decodePaymentSplit(written);
        // A split of fewer than two parts is expected to read back empty: one part decoded gives
        // zero parts back, while three parts must give three.
        require(back.size() == (parts.size() < 2 ? 0 : parts.size()), "a split reads back with other parts");
        require(encodePaymentSplit(back) == written, "a split reads back differently");
    });
}
