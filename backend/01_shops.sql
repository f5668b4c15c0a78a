-- The shop registry and the ownership rule that every other access rule uses.
--
-- An account owns the shop whose id is its own user id (the first shop of every cloud
-- account, which devices create under that id without registering it) and every shop
-- registered to it through create_shop. Clients read the registry; they never write it
-- directly.

create table if not exists public.shops (
    "id" text primary key check (length(btrim("id")) > 0),
    "name" text,
    "sleeping" boolean not null default false,
    "ownerId" uuid not null references auth.users (id) on delete cascade,
    "createdAt" timestamptz not null default now()
);

create index if not exists shops_owner_idx on public.shops ("ownerId");

alter table public.shops enable row level security;

drop policy if exists shops_read_own on public.shops;
create policy shops_read_own on public.shops
    for select to authenticated
    using ("ownerId" = (select auth.uid()));

revoke all on table public.shops from public, anon, authenticated;
grant select on table public.shops to authenticated;

-- The ids of the shops the signed-in account owns. Security definer so that the access
-- rules of other tables can read the registry whatever its own rules; policies use it as
-- `"shopId" in (select public.owned_shop_ids())`, which is evaluated once per statement.
create or replace function public.owned_shop_ids()
returns setof text
language sql
stable
security definer
set search_path = ''
as $$
    select auth.uid()::text where auth.uid() is not null
    union
    select s."id" from public.shops s where s."ownerId" = auth.uid()
$$;

create or replace function public.owns_shop(p_shop_id text)
returns boolean
language sql
stable
security definer
set search_path = ''
as $$
    select p_shop_id is not null and p_shop_id in (select public.owned_shop_ids())
$$;

revoke all on function public.owned_shop_ids() from public, anon;
revoke all on function public.owns_shop(text) from public, anon;
grant execute on function public.owned_shop_ids() to authenticated;
grant execute on function public.owns_shop(text) to authenticated;

-- Registers a shop for the signed-in account and answers with its row. An id that is
-- already registered (to anyone) is refused, and so is the user id of another account,
-- since that id is the other account's first shop.
create or replace function public.create_shop(p_id text, p_name text)
returns public.shops
language plpgsql
volatile
security definer
set search_path = ''
as $$
declare
    v_owner uuid := auth.uid();
    v_row public.shops;
begin
    if v_owner is null then
        raise exception 'not signed in' using errcode = '42501';
    end if;
    if p_id is null or length(btrim(p_id)) = 0 then
        raise exception 'a shop needs an id' using errcode = '22023';
    end if;
    if p_id <> v_owner::text and exists (select 1 from auth.users u where u.id::text = p_id) then
        raise exception 'shop % already exists', p_id using errcode = '23505';
    end if;

    insert into public.shops ("id", "name", "sleeping", "ownerId")
    values (p_id, p_name, false, v_owner)
    on conflict ("id") do nothing
    returning * into v_row;

    if v_row."id" is null then
        raise exception 'shop % already exists', p_id using errcode = '23505';
    end if;
    return v_row;
end;
$$;

revoke all on function public.create_shop(text, text) from public, anon;
grant execute on function public.create_shop(text, text) to authenticated;
