#include "support/qr_decoder.h"

#include <QProcess>
#include <QTemporaryDir>

#include <stdexcept>

namespace korvi::test {

namespace {

// zbarimg's exit status when the image holds no symbol it can read.
constexpr int kNoSymbolFound = 4;

} // namespace

QStringList decodeQrSymbols(const QImage &image)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("symbol.png"));
    if (!dir.isValid() || !image.save(path))
        throw std::runtime_error("cannot write the image to decode");
    QProcess zbar;
    // One text per symbol and line; QR symbols only, so that nothing else is misread.
    zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("--quiet"), QStringLiteral("--raw"),
                                           QStringLiteral("-Sdisable"), QStringLiteral("-Sqrcode.enable"), path});
    if (!zbar.waitForFinished(30000) || zbar.exitStatus() != QProcess::NormalExit)
        throw std::runtime_error("zbarimg did not run");
    if (zbar.exitCode() == kNoSymbolFound)
        return {};
    if (zbar.exitCode() != 0)
        throw std::runtime_error("zbarimg failed: " + zbar.readAllStandardError().toStdString());
    QStringList texts = QString::fromUtf8(zbar.readAllStandardOutput()).split(QLatin1Char('\n'));
    // The last text ends with a line feed too.
    if (!texts.isEmpty() && texts.constLast().isEmpty())
        texts.removeLast();
    return texts;
}

} // namespace korvi::test
