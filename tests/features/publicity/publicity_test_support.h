#pragma once

#include "core/live/failed_future.h"
#include "core/live/ready_future.h"
#include "features/publicity/native_publicity_share.h"
#include "features/publicity/publicity_share.h"

#include <QDateTime>
#include <QDesktopServices>
#include <QObject>
#include <QPromise>
#include <QUrl>
#include <memory>
#include <stdexcept>

namespace korvi::publicity::test {

// Catches the secure links the screen hands to the desktop, so that nothing starts;
// answers as the desktop would when `refuse` is set: the link could not be opened.
class CaughtLinks : public QObject
{
    Q_OBJECT

public:
    CaughtLinks() { QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "open"); }
    ~CaughtLinks() override { QDesktopServices::unsetUrlHandler(QStringLiteral("https")); }
    QList<QUrl> links;

public slots:
    void open(const QUrl &url) { links.append(url); }
};

// The dialogs of the desktop, answered by the test: the picked photo, a failure, a file
// prepared as the program prepares the one chosen in its dialog, or a pick left open
// until the test ends it; the saved path or a cancel.
class ScriptedShare final : public PublicityShare
{
public:
    std::optional<QString> picked;
    bool pickFails = false;
    // When set, the file "chosen" and the folder its prepared photo goes to.
    std::optional<QString> chosenFile;
    QString preparedFolder;
    bool holdPick = false;
    std::shared_ptr<QPromise<std::optional<QString>>> heldPick;
    std::optional<QString> savedTo;
    QStringList saveRequests;

    QFuture<std::optional<QString>> pickPhoto() override
    {
        if (pickFails)
            return core::failedFuture<std::optional<QString>>(
                std::make_exception_ptr(std::invalid_argument("Invalid image")));
        if (chosenFile)
            return NativePublicityShare::prepare(*chosenFile, preparedFolder, QDateTime::currentDateTimeUtc());
        if (holdPick) {
            heldPick = std::make_shared<QPromise<std::optional<QString>>>();
            heldPick->start();
            return heldPick->future();
        }
        return core::readyFuture(picked);
    }

    QFuture<std::optional<QString>> savePhoto(const QString &path, const QString &title) override
    {
        saveRequests.append(path + QStringLiteral(" | ") + title);
        return core::readyFuture(savedTo);
    }
};

} // namespace korvi::publicity::test
