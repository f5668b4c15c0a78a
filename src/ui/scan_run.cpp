#include "ui/scan_run.h"

namespace korvi::ui {

bool ScanRun::typed(const QString &text, qint64 atMs, bool repeated)
{
    // A clock that went back (or a first key) counts as a pause.
    const bool fresh = m_code.isEmpty() || atMs < m_lastAtMs || atMs - m_lastAtMs > longestGapMs;
    if (fresh) {
        m_code.clear();
        // A key held down repeats only after a pause of its own: a run that starts with
        // a repeat is a person's. Inside a run, a repeat is two equal characters typed
        // so close together (0 or 1 ms) that the window system took them for one key.
        m_heldDown = repeated;
        m_endOfBurst = m_otherKeyAtMs && atMs >= *m_otherKeyAtMs && atMs - *m_otherKeyAtMs <= longestGapMs;
    }
    m_code += text;
    m_lastAtMs = atMs;
    return fresh;
}

std::optional<QString> ScanRun::enter(qint64 atMs)
{
    const bool scan = !m_heldDown && (m_code.size() >= shortestCode || (m_endOfBurst && !m_code.isEmpty()))
        && atMs >= m_lastAtMs && atMs - m_lastAtMs <= longestGapMs;
    std::optional<QString> code;
    if (scan)
        code = m_code;
    reset();
    return code;
}

void ScanRun::otherKey(qint64 atMs)
{
    reset();
    m_otherKeyAtMs = atMs;
}

void ScanRun::reset()
{
    m_code.clear();
    m_heldDown = false;
    m_endOfBurst = false;
    m_otherKeyAtMs.reset();
}

} // namespace korvi::ui
