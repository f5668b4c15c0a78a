-- A change number on every row of the 14 shop tables, so that a device reads only what
-- changed since its last read.
--
-- "updatedAt" cannot serve for that: it is the time of the edit on the device that made
-- it, and a device that was offline sends its edits hours or days later, with times
-- older than rows other devices have already read past. "changeSeq" is given by the
-- backend each time a row is written (insert or update, through a table or through
-- sync_sales_with_receipt_numbers), whatever the row sent says, from one sequence.
--
-- A reader keeps the highest number it has applied and asks for the rows above it. For
-- that to lose nothing, the numbers of one shop must become visible in their order: a
-- transaction that writes rows of a shop first takes that shop's lock and holds it until
-- it ends, and only then takes its numbers, so a later number of the same shop is never
-- committed before an earlier one. Writes of one shop are serialised by it; reads never
-- wait.
create sequence if not exists public.shop_change_seq;
revoke all on sequence public.shop_change_seq from public, anon;
grant usage on sequence public.shop_change_seq to authenticated;

create or replace function public.stamp_change_number()
returns trigger
language plpgsql
security invoker
set search_path = ''
as $$
begin
    perform pg_advisory_xact_lock(hashtextextended('changes:' || new."shopId", 0));
    new."changeSeq" := nextval('public.shop_change_seq');
    return new;
end;
$$;

revoke all on function public.stamp_change_number() from public, anon;

do $$
declare
    v_table text;
begin
    -- Every table of shop rows: the 14 tables, and any later one, carry "shopId".
    for v_table in
        select c.table_name from information_schema.columns c
        join information_schema.tables t using (table_schema, table_name)
        where c.table_schema = 'public' and c.column_name = 'shopId' and t.table_type = 'BASE TABLE'
        order by c.table_name
    loop
        execute format('alter table public.%I add column if not exists "changeSeq" bigint', v_table);
        execute format('drop trigger if exists stamp_change_number on public.%I', v_table);
        execute format('create trigger stamp_change_number before insert or update on public.%I '
                       'for each row execute function public.stamp_change_number()', v_table);
        -- Rows written before this file ran get their numbers now (the trigger gives them).
        execute format('update public.%I set "changeSeq" = null where "changeSeq" is null', v_table);
        execute format('alter table public.%I alter column "changeSeq" set not null', v_table);
        execute format('create index if not exists %I on public.%I ("shopId", "changeSeq")',
                       v_table || '_shop_change_idx', v_table);
    end loop;
end;
$$;

-- The receipt-number rule of sync_sales_with_receipt_numbers looks a number up among the
-- shop's live sales once per sale sent.
create index if not exists sales_shop_receipt_idx on public.sales ("shopId", "receiptNumber")
    where "deletedAt" is null;
