#pragma once

#include <QByteArray>
#include <QMutex>
#include <QStringList>
#include <functional>

namespace korvi::test::hosted {

// What the stand-in does to one request of the tables and procedures, to play a bad link.
enum class StandInFault {
    none,
    failBeforeCommit, // answers 500 and writes nothing
    failAfterCommit,  // writes and commits, then answers 500: the answer is lost
    hangBeforeCommit, // never answers and writes nothing
    hangAfterCommit,  // writes and commits, then never answers
};

// Decides the fault of each request ("GET" or "POST", and the path below "/rest/v1/": the
// table, or "rpc" and the procedure). Set from the test's thread, read from the
// stand-in's.
class StandInFaults
{
public:
    using Rule = std::function<StandInFault(const QByteArray &method, const QStringList &path)>;

    void setRule(Rule rule)
    {
        QMutexLocker lock(&m_mutex);
        m_rule = std::move(rule);
    }

    StandInFault decide(const QByteArray &method, const QStringList &path)
    {
        QMutexLocker lock(&m_mutex);
        return m_rule ? m_rule(method, path) : StandInFault::none;
    }

private:
    QMutex m_mutex;
    Rule m_rule;
};

} // namespace korvi::test::hosted
