#pragma once

#include <QString>

#include <optional>

namespace korvi::core {

// Salted SHA-256 hashes of user PINs, as stored in `users.pin_hash`:
// "v2:<length>:<salt>:<digest>", and the earlier "<salt>:<digest>" which is
// still accepted. The salt is 16 secure random bytes in padded base64url; the
// digest is the lower-case hex SHA-256 of the UTF-8 salt text followed by the PIN.
class PinHasher {
public:
    // A current-form hash of `pin` with a new salt (callers pass it trimmed).
    static QString hash(const QString& pin);

    // Whether `pin` matches the stored hash. A malformed hash matches nothing.
    static bool verify(const QString& pin, const QString& stored);

    // The PIN length recorded in a current-form hash, when it is 4, 5 or 6.
    static std::optional<int> expectedLength(const QString& stored);
};

} // namespace korvi::core
