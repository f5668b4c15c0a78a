/*
 * Reads the settings row through SettingsRepository and keeps only its shop name; a missing row
 * gives none.
 */
#include "data/account/legacy_bits.h"

#include "data/repositories/settings/settings_repository.h"

namespace korvi::data {

QFuture<std::optional<QString>> readLegacyBits(AppDatabase &database)
{
    return SettingsRepository(database).get().then([](const std::optional<Setting> &row) -> std::optional<QString> {
        if (!row)
            return std::nullopt;
        return row->shopName;
    });
}

} // namespace korvi::data
