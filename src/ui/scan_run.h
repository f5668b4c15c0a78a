#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

namespace korvi::ui {

// The keys of a run, told apart from a person typing by their pace alone: a scanner
// acting as a keyboard types a code far faster than anyone (a few ms a key) and ends it
// with Enter at once. A run is at least `shortestCode` characters, each at most
// `longestGapMs` after the one before, and it is a scan only when Enter follows the last
// within that gap. A person (about 150 ms a key) never makes one; a paste is no typed
// run at all.
class ScanRun
{
public:
    static constexpr qsizetype shortestCode = 4;
    static constexpr qint64 longestGapMs = 30;

    // A key that wrote `text` at `atMs`. True when it starts a new run (the one before
    // ended with a pause), false when it carries the current one on.
    bool typed(const QString &text, qint64 atMs);
    // Enter at `atMs`: the code when it ends a scan, none otherwise. The run ends either way.
    std::optional<QString> enter(qint64 atMs);
    // Any other key (Tab, an arrow, Backspace, a shortcut) breaks the run.
    void reset();

private:
    QString m_code;
    qint64 m_lastAtMs = 0;
};

} // namespace korvi::ui
