#include "ui/scan_run.h"

namespace korvi::ui {

bool ScanRun::typed(const QString &text, qint64 atMs)
{
    // A clock that went back (or a first key) counts as a pause.
    const bool fresh = m_code.isEmpty() || atMs < m_lastAtMs || atMs - m_lastAtMs > longestGapMs;
    if (fresh)
        m_code.clear();
    m_code += text;
    m_lastAtMs = atMs;
    return fresh;
}

std::optional<QString> ScanRun::enter(qint64 atMs)
{
    const bool scan = m_code.size() >= shortestCode && atMs >= m_lastAtMs && atMs - m_lastAtMs <= longestGapMs;
    std::optional<QString> code;
    if (scan)
        code = m_code;
    reset();
    return code;
}

void ScanRun::reset()
{
    m_code.clear();
}

} // namespace korvi::ui
