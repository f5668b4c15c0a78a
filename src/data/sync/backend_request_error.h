#pragma once

#include <QString>
#include <stdexcept>

namespace korvi::data {

struct BackendReply;

// The backend answered a table read or write, or a procedure call, with an error status
// or with a body of the wrong shape. Its text gives the status, the backend's code and
// message ("backend error 400 (42703): column sales.additionalFees does not exist");
// never a token or a request body.
class BackendRequestError : public std::runtime_error
{
public:
    BackendRequestError(int status, QString code, const QString &message);

    // The error an answer with an error status stands for, read from its JSON body
    // ({"code", "message"}) when it has one.
    static BackendRequestError fromReply(const BackendReply &reply);

    int status() const { return m_status; }
    const QString &code() const { return m_code; }

private:
    int m_status;
    QString m_code;
};

} // namespace korvi::data
