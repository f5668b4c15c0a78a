/*
 * Keeps the shop copies set aside as a JSON array of {shopPath, copyPath} objects in one file of
 * the application folder. Each change reads the whole list, edits it and writes it back, under one
 * process-wide mutex, so two threads cannot interleave a read and a write and lose an entry.
 * Reading tolerates damage: a bad file gives an empty list with a warning, so pending() never
 * throws. add() lets a write failure reach its caller, while remove() only logs one.
 */
#include "data/local/prefs/set_aside_notice_store.h"

#include "core/json/bounded_json.h"
#include "data/local/prefs/local_text_file.h"

#include <QFileInfo>
#include <QMutex>
#include <QtGlobal>
#include <exception>

namespace korvi::data {

namespace {

const QString kNoticesFile = QStringLiteral("shops_set_aside.json");

// One lock for the file, whichever store reads or writes it.
QMutex &fileLock()
{
    // A function-local static is built on first use and shared by every store object.
    static QMutex lock;
    return lock;
}

QString textAt(const nlohmann::ordered_json &object, const char *key)
{
    const auto found = object.find(key);
    // A missing key or a value that is not a string reads as empty text: {"copyPath": 5} gives "".
    return found != object.end() && found->is_string() ? QString::fromStdString(found->get<std::string>()) : QString();
}

// A damaged file reads as no notice: the notices are worth less than a start.
QList<SetAsideNotice> readNotices()
{
    QList<SetAsideNotice> notices;
    try {
        const std::optional<QString> text = readTextFile(localTextFile(kNoticesFile));
        if (!text)
            return notices;
        const std::optional<nlohmann::ordered_json> json = core::parseBoundedJson(*text);
        // A parse that gives nothing counts as damage, just like a top level that is not an array.
        if (!json || !json->is_array()) {
            qWarning("The notices of shops set aside cannot be read: the file is damaged.");
            return notices;
        }
        for (const nlohmann::ordered_json &entry : *json) {
            if (!entry.is_object())
                continue;
            SetAsideNotice notice{textAt(entry, "shopPath"), textAt(entry, "copyPath")};
            // The copy path is what add() and remove() match on, so an entry without one is
            // dropped; an empty shopPath is kept.
            if (!notice.copyPath.isEmpty())
                notices.append(notice);
        }
    } catch (const std::exception &error) {
        qWarning("The notices of shops set aside cannot be read: %s", error.what());
    }
    return notices;
}

void writeNotices(const QList<SetAsideNotice> &notices)
{
    nlohmann::ordered_json json = nlohmann::ordered_json::array();
    for (const SetAsideNotice &notice : notices)
        json.push_back({{"shopPath", notice.shopPath.toStdString()}, {"copyPath", notice.copyPath.toStdString()}});
    writeTextFile(localTextFile(kNoticesFile), QString::fromStdString(json.dump(2)));
}

} // namespace

void SetAsideNoticeStore::add(const SetAsideNotice &notice) const
{
    QMutexLocker lock(&fileLock());
    QList<SetAsideNotice> notices = readNotices();
    // A copy no longer at its place has been dealt with: its notice goes, so that the
    // file holds only what may still be shown.
    notices.removeIf([&](const SetAsideNotice &kept) {
        // Dropping an earlier notice with the same copyPath means adding one twice leaves a single
        // entry, placed last.
        return kept.copyPath == notice.copyPath || !QFileInfo::exists(kept.copyPath);
    });
    notices.append(notice);
    writeNotices(notices);
}

QList<SetAsideNotice> SetAsideNoticeStore::pending() const
{
    QMutexLocker lock(&fileLock());
    return readNotices();
}

void SetAsideNoticeStore::remove(const QString &copyPath) const
{
    QMutexLocker lock(&fileLock());
    QList<SetAsideNotice> notices = readNotices();
    // removeIf returns how many it took out; when none matched, the file is not rewritten.
    if (notices.removeIf([&](const SetAsideNotice &kept) { return kept.copyPath == copyPath; }) == 0)
        return;
    try {
        writeNotices(notices);
    } catch (const std::exception &error) {
        qWarning("The notice of the shop copy %s cannot be forgotten: %s", qPrintable(copyPath), error.what());
    }
}

} // namespace korvi::data
