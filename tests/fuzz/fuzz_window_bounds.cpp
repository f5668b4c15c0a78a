#include "app/desktop/window_bounds.h"
#include "fuzz_driver.h"

using namespace korvi::app;
using korvi::test::fuzz::require;

// decodeWindowBounds never throws; the bounds it reads are written and read back equal.
int main(int argc, char **argv)
{
    const QList<QByteArray> seeds{
        R"({"x":10,"y":20.5,"w":1280,"h":800})",
        R"({"x":-1e6,"y":1e-3,"w":1e6,"h":600.25})",
    };
    return korvi::test::fuzz::runFuzz(argc, argv, seeds, [](const QByteArray &input) {
        const std::optional<QRectF> bounds = decodeWindowBounds(QString::fromUtf8(input));
        if (bounds)
            require(decodeWindowBounds(encodeWindowBounds(*bounds)) == bounds, "bounds read back differently");
    });
}
