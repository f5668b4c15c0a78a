-- A product's stock is a counter kept by the backend, not a value that devices overwrite.
--
-- Several tills sell the same products while offline; each writes the stock it sees into
-- its own product row. Taking the newest row would keep one till's count and lose the
-- other tills' sales. So the stock of a product is its opening stock plus every stock
-- movement of the shop for it, each added once:
--   * a movement adds its quantity to its product when the movement row is first
--     inserted; writing the same movement again (a push repeated after a lost answer)
--     changes nothing;
--   * a product row written again never changes the stored stock; only a new product
--     takes the stock it is sent with, as its opening stock (devices send the stock before
--     their own movements of it), plus the movements of it that arrived before it;
--   * a movement records in "countedSeq" the change number under which it was counted,
--     never changed afterwards. Since a count writes the product row (which takes a
--     later change number), a product row holds exactly the movements whose "countedSeq"
--     is below its own "changeSeq": a device that reads a product row adds back only its
--     own movements that this row does not hold yet.
-- Writes of one shop are serialised by the shop's lock (05_change_numbers.sql), so sums
-- and counts never race.
--
-- Quantities are in thousandths ("qtyMilli", "stockQtyMilli"); rows of older devices
-- carry whole units only ("qty", "stockQty"), read as thousandths times 1000. The whole
-- unit column is kept beside, rounded half away from zero.

alter table public.stock_movements add column if not exists "countedSeq" bigint;
-- Movements stored before stock was counted are held by every product row already.
update public.stock_movements set "countedSeq" = 0 where "countedSeq" is null;

create or replace function public.whole_units(p_milli bigint)
returns bigint
language sql
immutable
set search_path = ''
as $$
    select sign(p_milli)::bigint * ((abs(p_milli) + 500) / 1000)
$$;

create or replace function public.movement_milli(p_qty_milli bigint, p_qty bigint)
returns bigint
language sql
immutable
set search_path = ''
as $$
    select coalesce(p_qty_milli, coalesce(p_qty, 0) * 1000)
$$;

-- Before a movement is written: the number it is counted under, fixed at its first insert.
-- Runs after stamp_change_number (triggers of one event run in the order of their names).
create or replace function public.stock_movement_counted()
returns trigger
language plpgsql
security invoker
set search_path = ''
as $$
begin
    if tg_op = 'INSERT' then
        new."countedSeq" := new."changeSeq";
    else
        new."countedSeq" := old."countedSeq";
        -- A movement keeps its product and quantity: they have been counted once.
        new."productId" := old."productId";
        new."qty" := old."qty";
        new."qtyMilli" := old."qtyMilli";
    end if;
    return new;
end;
$$;

-- After a movement is first inserted: its quantity goes into its product's stock.
create or replace function public.stock_movement_apply()
returns trigger
language plpgsql
security invoker
set search_path = ''
as $$
declare
    v_delta bigint := public.movement_milli(new."qtyMilli", new."qty");
begin
    update public.products p
    set "stockQtyMilli" = public.movement_milli(p."stockQtyMilli", p."stockQty") + v_delta,
        "stockQty" = public.whole_units(public.movement_milli(p."stockQtyMilli", p."stockQty") + v_delta)
    where p."shopId" = new."shopId" and p."id" = new."productId";
    return null;
end;
$$;

-- Before a product is written: a new product's opening stock takes in the movements that
-- arrived before it; a product written again keeps its stock, unless the write is the
-- count of a movement (made from stock_movement_apply, one trigger level down).
create or replace function public.product_stock_counter()
returns trigger
language plpgsql
security invoker
set search_path = ''
as $$
declare
    v_moved bigint;
begin
    if tg_op = 'INSERT' then
        select coalesce(sum(public.movement_milli(m."qtyMilli", m."qty")), 0)
        into v_moved
        from public.stock_movements m
        where m."shopId" = new."shopId" and m."productId" = new."id";
        new."stockQtyMilli" := public.movement_milli(new."stockQtyMilli", new."stockQty") + v_moved;
        new."stockQty" := public.whole_units(new."stockQtyMilli");
    elsif pg_trigger_depth() <= 1 then
        new."stockQtyMilli" := old."stockQtyMilli";
        new."stockQty" := old."stockQty";
    end if;
    return new;
end;
$$;

revoke all on function public.stock_movement_counted() from public, anon;
revoke all on function public.stock_movement_apply() from public, anon;
revoke all on function public.product_stock_counter() from public, anon;

drop trigger if exists stock_movement_counted on public.stock_movements;
create trigger stock_movement_counted before insert or update on public.stock_movements
    for each row execute function public.stock_movement_counted();

drop trigger if exists stock_movement_apply on public.stock_movements;
create trigger stock_movement_apply after insert on public.stock_movements
    for each row execute function public.stock_movement_apply();

drop trigger if exists stock_counter on public.products;
create trigger stock_counter before insert or update on public.products
    for each row execute function public.product_stock_counter();

create index if not exists stock_movements_shop_product_idx on public.stock_movements ("shopId", "productId");
