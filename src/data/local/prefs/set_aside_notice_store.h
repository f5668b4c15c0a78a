#pragma once

#include <QList>
#include <QString>

namespace korvi::data {

// A shop whose data was saved beside another file that had taken its file's place: the
// user has to hear of the copy to get the shop back.
struct SetAsideNotice
{
    QString shopPath; // where the shop's file was, and the other file now is
    QString copyPath; // where the shop's data was saved

    bool operator==(const SetAsideNotice &) const = default;
};

// The set-aside shops that the user has not yet been told of, kept in
// "shops_set_aside.json" in the application-support folder: a shop set aside as the
// program closes is announced at the next start. Each call reads the file anew, under a
// lock that every store of the process shares, so the database workers may record from
// their threads while the window reads and forgets.
class SetAsideNoticeStore
{
public:
    // Keeps `notice`, once per copy, and forgets those whose copy is no longer at its
    // place. Throws std::runtime_error when it cannot be kept.
    void add(const SetAsideNotice &notice) const;
    // The notices kept, oldest first; none when the file is missing or cannot be read.
    QList<SetAsideNotice> pending() const;
    // Forgets the notice of the copy `copyPath`; a failure is logged, and the notice
    // comes again.
    void remove(const QString &copyPath) const;
};

} // namespace korvi::data
