#pragma once

#include "data/local/rows/cell.h"
#include "data/local/rows/value.h"

#include <QString>
#include <optional>

namespace korvi::data {

// One column of a table, listed once: its SQL name, field name, value type, nullability,
// SQL default, client-side default and the accessors that read and write the matching
// field of the row and of the companion (the engine passes them type-erased pointers).
struct ColumnInfo
{
    QString name;  // SQL name: "created_at"
    QString field; // field and JSON name: "createdAt"
    ColumnType type = ColumnType::Text;
    bool nullable = false;
    QString sqlDefault;      // as written after DEFAULT: "5", "'open'", "(CAST(...))"; empty for none
    // The same default as a value an insert binds: inserts name every column, so that a
    // table has one insert text whatever the values left out.
    std::optional<Cell> defaultValue;
    bool defaultsToNow = false;
    bool clientUuid = false; // a new random UUID is made at insert when the value is absent
    bool rowidAlias = false; // an INTEGER key that SQLite assigns when absent
    bool secret = false;     // masked in the text forms (a PIN hash)
    // The largest magnitude an integer value may take when it comes from outside (a
    // backup, a pulled row); 0 for none. See core/numeric/value_bounds.h.
    qint64 bound = 0;

    Cell (*fromRow)(const void *row) = nullptr;
    void (*intoRow)(void *row, Cell &&value) = nullptr;
    // std::nullopt when the companion's value is absent.
    std::optional<Cell> (*fromCompanion)(const void *companion) = nullptr;

    // NOT NULL with neither an SQL default nor a client-side default: an insert must give it.
    bool required() const { return !nullable && sqlDefault.isEmpty() && !clientUuid && !rowidAlias; }
    bool booleanCheck() const { return type == ColumnType::Boolean; }
    // The column as written in CREATE TABLE and ADD COLUMN: "active" INTEGER NOT NULL
    // DEFAULT 1 CHECK ("active" IN (0, 1)).
    QString definition() const;
    // What an insert binds when the value is left out: the default, or NULL.
    QVariant insertDefault() const;

    ColumnInfo withDefault(const QString &sqlLiteral, Cell value) const;
    ColumnInfo defaultText(const QString &text) const;
    ColumnInfo defaultInteger(qint64 value) const;
    ColumnInfo defaultBool(bool value) const;
    // The insert time in whole Unix seconds, evaluated by SQLite.
    ColumnInfo defaultNow() const;
    ColumnInfo withClientUuid() const;
    ColumnInfo assignedBySqlite() const;
    ColumnInfo masked() const;
    ColumnInfo bounded(qint64 limit) const;
};

// "created_at" gives "createdAt", "invoice_logo_base64" gives "invoiceLogoBase64".
QString lowerCamelCase(const QString &sqlName);

namespace internal {

template<typename T>
struct FieldKind;
template<>
struct FieldKind<QString>
{
    static constexpr ColumnType type = ColumnType::Text;
};
template<>
struct FieldKind<qint64>
{
    static constexpr ColumnType type = ColumnType::Integer;
};
template<>
struct FieldKind<bool>
{
    static constexpr ColumnType type = ColumnType::Boolean;
};
template<>
struct FieldKind<QDateTime>
{
    static constexpr ColumnType type = ColumnType::DateTime;
};

template<typename T>
struct FieldTraits
{
    using Base = T;
    static constexpr bool nullable = false;
};
template<typename T>
struct FieldTraits<std::optional<T>>
{
    using Base = T;
    static constexpr bool nullable = true;
};

template<typename M>
struct MemberOf;
template<typename C, typename T>
struct MemberOf<T C::*>
{
    using Class = C;
    using Type = T;
};

template<typename T>
Cell toCell(const T &value)
{
    if constexpr (std::is_same_v<T, QDateTime>) {
        // An invalid date-time stands for no value at all.
        if (!value.isValid())
            return std::monostate{};
    }
    return Cell(std::in_place_type<T>, value);
}

template<typename T>
Cell toCell(const std::optional<T> &value)
{
    return value ? toCell(*value) : Cell(std::monostate{});
}

template<typename T>
void assignCell(T &field, Cell &&value)
{
    if (auto *held = std::get_if<T>(&value))
        field = std::move(*held);
    else
        field = T{};
}

template<typename T>
void assignCell(std::optional<T> &field, Cell &&value)
{
    if (auto *held = std::get_if<T>(&value))
        field = std::move(*held);
    else
        field.reset();
}

template<typename T>
std::optional<Cell> companionCell(const Value<T> &value)
{
    if (value.isAbsent())
        return std::nullopt;
    return toCell(value.value());
}

} // namespace internal

// The description of the column `sqlName` whose row field is `RowField` and whose
// companion value is `CompanionField` (omitted for a table without a companion). Type and
// nullability come from the row field: std::optional<T> is a NULL column.
template<auto RowField, auto CompanionField = nullptr>
ColumnInfo column(const QString &sqlName)
{
    using RowMember = internal::MemberOf<decltype(RowField)>;
    using Field = typename RowMember::Type;
    using Traits = internal::FieldTraits<Field>;

    ColumnInfo info;
    info.name = sqlName;
    info.field = lowerCamelCase(sqlName);
    info.type = internal::FieldKind<typename Traits::Base>::type;
    info.nullable = Traits::nullable;
    info.fromRow = [](const void *row) -> Cell {
        return internal::toCell(static_cast<const typename RowMember::Class *>(row)->*RowField);
    };
    info.intoRow = [](void *row, Cell &&value) {
        internal::assignCell(static_cast<typename RowMember::Class *>(row)->*RowField, std::move(value));
    };
    if constexpr (!std::is_same_v<decltype(CompanionField), std::nullptr_t>) {
        using CompanionMember = internal::MemberOf<decltype(CompanionField)>;
        static_assert(std::is_same_v<typename CompanionMember::Type, Value<typename Traits::Base>>,
                      "the companion value must hold the row field's type");
        info.fromCompanion = [](const void *companion) -> std::optional<Cell> {
            return internal::companionCell(static_cast<const typename CompanionMember::Class *>(companion)
                                               ->*CompanionField);
        };
    }
    return info;
}

} // namespace korvi::data
