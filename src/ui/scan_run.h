#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

namespace korvi::ui {

// The keys of a run, told apart from a person typing by their pace alone: a scanner
// acting as a keyboard types a code far faster than anyone (a few ms a key, some down
// to none at all, some near 40 ms) and ends it with Enter at once. A run is at least
// `shortestCode` characters, each at most `longestGapMs` after the one before, and it
// is a scan only when Enter follows the last within that gap. A person (60 ms a key at
// the fastest, 150 ms usually) never makes one; a paste is no typed run at all.
// Times are the keys' own, never the moment they are read.
class ScanRun
{
public:
    static constexpr qsizetype shortestCode = 4;
    static constexpr qint64 longestGapMs = 45;

    // A key that wrote `text` at `atMs`; `repeated` when the window system marked it as
    // a key held down. True when it starts a new run (the one before ended with a
    // pause), false when it carries the current one on.
    bool typed(const QString &text, qint64 atMs, bool repeated = false);
    // Enter at `atMs`: the code when it ends a scan, none otherwise. The run ends either way.
    std::optional<QString> enter(qint64 atMs);
    // Any other key (Tab, an arrow, Backspace, a shortcut) at `atMs` breaks the run. A
    // run that starts right after it, at a scanner's pace, is the end of a burst whose
    // start went elsewhere (a shortcut that opened a question, keys sent to a window
    // that the question blocks): a scan however short it is.
    void otherKey(qint64 atMs);
    void reset();

    // True while the run is a key held down by a person: its repeats, however fast,
    // are no scan.
    bool isHeldDown() const { return m_heldDown; }

private:
    QString m_code;
    qint64 m_lastAtMs = 0;
    bool m_heldDown = false;
    std::optional<qint64> m_otherKeyAtMs;
    bool m_endOfBurst = false;
};

} // namespace korvi::ui
