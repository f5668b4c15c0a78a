#pragma once

#include <exception>
#include <stdexcept>

namespace korvi::core::importing {

// Why a file chosen for an import gave no spreadsheet. The import tells the user each
// in French; the texts here are for the log.

// The file cannot be read (empty, damaged, or nothing in it); `cause()` is the failure
// underneath when there was one.
class UnreadableFileException : public std::runtime_error
{
public:
    explicit UnreadableFileException(std::exception_ptr cause = nullptr)
        : std::runtime_error("unreadable spreadsheet")
        , m_cause(std::move(cause))
    {
    }
    const std::exception_ptr &cause() const { return m_cause; }

private:
    std::exception_ptr m_cause;
};

// A file named neither .xlsx nor .csv.
class UnsupportedFileException : public std::runtime_error
{
public:
    UnsupportedFileException()
        : std::runtime_error("unsupported spreadsheet format")
    {
    }
};

// A workbook in the older Excel format.
class LegacyXlsException : public std::runtime_error
{
public:
    LegacyXlsException()
        : std::runtime_error("older Excel workbook")
    {
    }
};

// An unreadable file with its reason, for the log.
inline UnreadableFileException unreadableBecause(const char *reason)
{
    return UnreadableFileException(std::make_exception_ptr(std::runtime_error(reason)));
}

} // namespace korvi::core::importing
