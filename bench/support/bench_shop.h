#pragma once

#include "data/repositories/settings/users_repository.h"
#include "runtime/container/app_container.h"

#include <QDateTime>
#include <QTemporaryDir>
#include <memory>
#include <optional>

namespace korvi::bench {

// What every screen benchmark starts from: the container of one empty shop,
// "Boutique", whose file lives in a temporary folder, with its clock held at `now`
// (the real clock without it).
struct BenchShop
{
    explicit BenchShop(std::optional<QDateTime> now = std::nullopt);

    // Creates the administrator "Patron" (PIN 1234) and signs them in.
    data::User signInAdmin();

    QTemporaryDir dir;
    std::unique_ptr<app::AppContainer> container;
};

} // namespace korvi::bench
