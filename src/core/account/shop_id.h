#pragma once

#include <QString>
#include <optional>

namespace korvi::core {

// The id of a shop: a UUID text (8-4-4-4-12 hexadecimal digits, either case). A shop id
// becomes part of a file name, a folder name and every backend filter of the shop's rows,
// so only a text that passed this check may be one; code that holds a ShopId need not
// check it again.
class ShopId
{
public:
    // std::invalid_argument for a text that is not a UUID (the message shows at most its
    // first 64 characters).
    explicit ShopId(const QString &text);

    // None for a text that is not a UUID.
    static std::optional<ShopId> parse(const QString &text);

    const QString &text() const { return m_text; }
    std::string toStdString() const { return m_text.toStdString(); }

    friend bool operator==(const ShopId &, const ShopId &) = default;

private:
    struct Checked {};
    ShopId(const QString &text, Checked)
        : m_text(text)
    {
    }

    QString m_text;
};

} // namespace korvi::core
