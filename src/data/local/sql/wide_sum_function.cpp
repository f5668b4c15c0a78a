/*
 * Implements korvi_sum as a SQLite aggregate. Each step adds the first argument, and subtracts the
 * optional second, into a 128-bit total held in SQLite's per-group buffer. The final call clamps
 * that total to the 64-bit range.
 */
#include "data/local/sql/wide_sum_function.h"

#include "core/numeric/wide_math.h"
#include "data/local/sql/sql_error.h"

#include <sqlite3.h>

#include <cstring>

namespace korvi::data {

namespace {

struct WideSum
{
    // SQLite aligns its aggregate buffers to 8 bytes only: the 128-bit total is copied in
    // and out rather than addressed in place.
    unsigned char total[sizeof(core::internal::Wide)];
    bool seen;
};

void wideSumStep(sqlite3_context *context, int count, sqlite3_value **arguments)
{
    // If any argument in a row is NULL, that row leaves the sum untouched, so a group made only of
    // such rows ends as NULL.
    for (int i = 0; i < count; ++i) {
        if (sqlite3_value_type(arguments[i]) == SQLITE_NULL)
            return;
    }
    // SQLite zero-fills this buffer when it first allocates it, so seen starts false and the total
    // starts at zero.
    auto *sum = static_cast<WideSum *>(sqlite3_aggregate_context(context, sizeof(WideSum)));
    if (!sum) {
        sqlite3_result_error_nomem(context);
        return;
    }
    core::internal::Wide total = 0;
    std::memcpy(&total, sum->total, sizeof total);
    total += sqlite3_value_int64(arguments[0]);
    if (count > 1)
        total -= sqlite3_value_int64(arguments[1]);
    std::memcpy(sum->total, &total, sizeof total);
    sum->seen = true;
}

void wideSumFinal(sqlite3_context *context)
{
    const auto *sum = static_cast<const WideSum *>(sqlite3_aggregate_context(context, 0));
    // A size of 0 allocates nothing, so a null pointer means no step ever reached the buffer, as
    // in an empty group.
    if (!sum || !sum->seen) {
        sqlite3_result_null(context);
        return;
    }
    core::internal::Wide total = 0;
    std::memcpy(&total, sum->total, sizeof total);
    // For example, two rows of INT64_MAX total 2^64-2 here, which is clamped to INT64_MAX.
    sqlite3_result_int64(context, core::internal::clampToInt64(total));
}

} // namespace

void registerWideSum(sqlite3 *db)
{
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    // One function is registered for each arity, so both korvi_sum(a) and korvi_sum(a, b) resolve.
    for (const int arity : {1, 2}) {
        const int rc = sqlite3_create_function_v2(db, "korvi_sum", arity, flags, nullptr, nullptr, &wideSumStep,
                                                  &wideSumFinal, nullptr);
        if (rc != SQLITE_OK)
            throw SqlError(QStringLiteral("cannot register korvi_sum: ") + QString::fromUtf8(sqlite3_errstr(rc)), rc);
    }
}

} // namespace korvi::data
