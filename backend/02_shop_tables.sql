-- The 14 tables that devices synchronise, one row per local row of a shop.
--
-- Columns are named exactly as the keys of the rows that devices send (lower camel case,
-- hence quoted), with "shopId" added. A row is known by its shop and its id together
-- (the primary key and the conflict key of the upserts): ids are made on the devices, and
-- some derive from the shop id, so another account that knows them must not be able to
-- take them first, nor learn from a refusal that they exist elsewhere. Instants ("createdAt", "updatedAt",
-- "deletedAt", "occurredAt", "soldAt", "spentAt", "openedAt", "closedAt") travel in UTC
-- and are stored as timestamptz. The dates that devices send in their own local time
-- ("dueDate", "nextPaymentReminderAt", "paidAt", "scheduledAt", "completedAt") are stored
-- as the text sent, so that two devices in different time zones never disagree about
-- them. Columns holding JSON ("paymentSplit", "additionalFees", "attributes",
-- "loyaltyTiers") are text too: devices compare what comes back with what they sent.
--
-- There are no foreign keys between these tables: each table is pushed on its own and a
-- row may arrive before the row it names. Devices decide conflicts between versions of a
-- row; the backend stores what it is sent.

create table if not exists public.users (
    "id" text not null,
    "shopId" text not null,
    "createdAt" timestamptz not null,
    "updatedAt" timestamptz not null,
    "deletedAt" timestamptz,
    "name" text not null,
    "role" text not null,
    "pinHash" text not null,
    "phone" text,
    "active" boolean not null default true
);

create table if not exists public.settings (
    "id" text not null,
    "shopId" text not null,
    "createdAt" timestamptz not null,
    "updatedAt" timestamptz not null,
    "deletedAt" timestamptz,
    "shopName" text not null,
    "shopPhone" text,
    "mmMvola" text,
    "mmOrange" text,
    "mmAirtel" text,
    "receiptFooter" text,
    "defaultLowStockThreshold" bigint not null default 5,
    "taxRateBp" bigint,
    "loyaltyTiers" text,
    "shopAddress" text,
    "shopNif" text,
    "shopStat" text,
    "invoiceHeader" text,
    "invoiceLogoBase64" text
);

create table if not exists public.categories (
    "id" text not null,
    "shopId" text not null,
    "createdAt" timestamptz not null,
    "updatedAt" timestamptz not null,
    "deletedAt" timestamptz,
    "name" text not null,
    "icon" text
);

create table if not exists public.products (
    "id" text not null,
    "shopId" text not null,
    "createdAt" timestamptz not null,
    "updatedAt" timestamptz not null,
    "deletedAt" timestamptz,
    "name" text not null,
    "categoryId" text,
    "purchasePrice" bigint not null default 0,
    "salePrice" bigint not null default 0,
    "stockQty" bigint not null default 0,
    "stockQtyMilli" bigint,
    "lowStockThreshold" bigint not null default 5,
    "barcode" text,
    "photoPath" text,
    "active" boolean not null default true,
    "attributes" text
);

create table if not exists public.stock_movements (
    "id" text not null,
    "shopId" text not null,
    "createdAt" timestamptz not null,
    "updatedAt" timestamptz not null,
    "deletedAt" timestamptz,
    "productId" text not null,
    "type" text not null,
    "qty" bigint not null default 0,
    "qtyMilli" bigint,
    "unitCost" bigint,
    "supplier" text,
    "reason" text,
    "occurredAt" timestamptz not null,
    "createdBy" text not null
);

create table if not exists public.sales (
    "id" text not null,
    "shopId" text not null,
    "createdAt" timestamptz not null,
    "updatedAt" timestamptz not null,
    "deletedAt" timestamptz,
    "receiptNumber" bigint not null,
    "subtotal" bigint not null default 0,
    "discount" bigint not null default 0,
    "total" bigint not null default 0,
    "paymentMethod" text not null,
    "paymentReference" text,
    "paymentSplit" text,
    "customerName" text,
    "cashierId" text not null,
    "status" text not null default 'completed',
    "soldAt" timestamptz not null,
    "sessionId" text,
    "customerId" text,
    "cashReceived" bigint,
    "loyaltyPercentBp" bigint,
    "kind" text not null default 'product',
    "dueDate" text,
    "nextPaymentReminderAt" text,
    "invoiceRemarks" text,
    "additionalFees" text,
    "cancellationReason" text
);

create table if not exists public.sale_items (
    "id" text not null,
    "shopId" text not null,
    "createdAt" timestamptz not null,
    "updatedAt" timestamptz not null,
    "deletedAt" timestamptz,
    "saleId" text not null,
    "productId" text not null,
    "productName" text not null,
    "unitPrice" bigint not null default 0,
    "purchasePrice" bigint not null default 0,
    "qty" bigint not null default 0,
    "qtyMilli" bigint,
    "lineTotal" bigint not null default 0,
    "lineDiscount" bigint
);

create table if not exists public.customers (
    "id" text not null,
    "shopId" text not null,
    "createdAt" timestamptz not null,
    "updatedAt" timestamptz not null,
    "deletedAt" timestamptz,
    "name" text not null,
    "phone" text,
    "address" text,
    "nif" text
);

create table if not exists public.services (
    "id" text not null,
    "shopId" text not null,
    "createdAt" timestamptz not null,
    "updatedAt" timestamptz not null,
    "deletedAt" timestamptz,
    "name" text not null,
    "defaultPrice" bigint,
    "active" boolean not null default true
);

create table if not exists public.sale_payments (
    "id" text not null,
    "shopId" text not null,
    "createdAt" timestamptz not null,
    "updatedAt" timestamptz not null,
    "deletedAt" timestamptz,
    "saleId" text not null,
    "amount" bigint not null default 0,
    "method" text not null,
    "reference" text,
    "cashierId" text not null,
    "sessionId" text,
    "paidAt" text not null
);

create table if not exists public.deliveries (
    "id" text not null,
    "shopId" text not null,
    "createdAt" timestamptz not null,
    "updatedAt" timestamptz not null,
    "deletedAt" timestamptz,
    "customerId" text not null,
    "saleId" text,
    "scheduledAt" text not null,
    "status" text not null default 'planned',
    "details" text,
    "trackingNote" text,
    "completedAt" text
);

create table if not exists public.expenses (
    "id" text not null,
    "shopId" text not null,
    "createdAt" timestamptz not null,
    "updatedAt" timestamptz not null,
    "deletedAt" timestamptz,
    "category" text not null,
    "amount" bigint not null default 0,
    "description" text,
    "spentAt" timestamptz not null,
    "createdBy" text not null,
    "paidFromCash" boolean not null default true,
    "sessionId" text,
    "isFixedMonthly" boolean not null default false
);

create table if not exists public.cash_sessions (
    "id" text not null,
    "shopId" text not null,
    "createdAt" timestamptz not null,
    "updatedAt" timestamptz not null,
    "deletedAt" timestamptz,
    "openingFloat" bigint not null default 0,
    "openedBy" text not null,
    "cashierName" text not null,
    "openedAt" timestamptz not null,
    "status" text not null default 'open',
    "closedAt" timestamptz,
    "countedAmount" bigint,
    "closeSalesCash" bigint,
    "closeSalesMobile" bigint,
    "closeSalesCard" bigint,
    "closeSalesCount" bigint,
    "closeCashExpenses" bigint,
    "closeCashIn" bigint,
    "closeCashOut" bigint,
    "closeTheoretical" bigint,
    "closeVariance" bigint
);

create table if not exists public.cash_movements (
    "id" text not null,
    "shopId" text not null,
    "createdAt" timestamptz not null,
    "updatedAt" timestamptz not null,
    "deletedAt" timestamptz,
    "sessionId" text not null,
    "type" text not null,
    "amount" bigint not null default 0,
    "reason" text,
    "createdBy" text not null,
    "occurredAt" timestamptz not null
);

-- The same access rule on every table: an account reads, inserts and updates the rows of
-- the shops it owns, and cannot move a row into a shop it does not own. Since a row is
-- known by its shop and its id, the same id in another account's shop is another row. Rows are
-- never removed by devices (they carry "deletedAt"), so there is no delete rule.
do $$
declare
    v_table text;
    v_key text;
begin
    foreach v_table in array array[
        'users', 'settings', 'categories', 'products', 'stock_movements', 'sales',
        'sale_items', 'customers', 'services', 'sale_payments', 'deliveries', 'expenses',
        'cash_sessions', 'cash_movements']
    loop
        -- A deployment made before rows were known by shop and id: its key on "id" alone
        -- gives way to ("shopId", "id"), and rows without their stamps get them, since no
        -- device can read a row without them.
        select string_agg(a.attname, ',' order by k.ordinality)
        into v_key
        from pg_constraint c
        cross join lateral unnest(c.conkey) with ordinality as k(attnum, ordinality)
        join pg_attribute a on a.attrelid = c.conrelid and a.attnum = k.attnum
        where c.conrelid = format('public.%I', v_table)::regclass and c.contype = 'p';
        if v_key is distinct from 'shopId,id' then
            if v_key is not null then
                execute format('alter table public.%I drop constraint %I', v_table, v_table || '_pkey');
            end if;
            execute format('alter table public.%I add constraint %I primary key ("shopId", "id")',
                           v_table, v_table || '_pkey');
        end if;
        execute format('update public.%I set "createdAt" = coalesce("createdAt", "updatedAt", now()), '
                       '"updatedAt" = coalesce("updatedAt", "createdAt", now()) '
                       'where "createdAt" is null or "updatedAt" is null', v_table);
        execute format('alter table public.%I alter column "createdAt" set not null, '
                       'alter column "updatedAt" set not null', v_table);
        execute format('create index if not exists %I on public.%I ("shopId", "updatedAt")',
                       v_table || '_shop_updated_idx', v_table);
        execute format('alter table public.%I enable row level security', v_table);
        execute format('drop policy if exists shop_rows_read on public.%I', v_table);
        execute format('drop policy if exists shop_rows_insert on public.%I', v_table);
        execute format('drop policy if exists shop_rows_update on public.%I', v_table);
        execute format('create policy shop_rows_read on public.%I for select to authenticated '
                       'using ("shopId" in (select public.owned_shop_ids()))', v_table);
        execute format('create policy shop_rows_insert on public.%I for insert to authenticated '
                       'with check ("shopId" in (select public.owned_shop_ids()))', v_table);
        execute format('create policy shop_rows_update on public.%I for update to authenticated '
                       'using ("shopId" in (select public.owned_shop_ids())) '
                       'with check ("shopId" in (select public.owned_shop_ids()))', v_table);
        execute format('revoke all on table public.%I from public, anon, authenticated', v_table);
        execute format('grant select, insert, update on table public.%I to authenticated', v_table);
    end loop;
end;
$$;
