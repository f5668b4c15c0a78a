-- Product photos: the private bucket "product-photos", whose objects are named
-- shop id, "/", file name. An account reads, writes and overwrites only the objects under
-- the folders of the shops it owns.

insert into storage.buckets (id, name, public)
values ('product-photos', 'product-photos', false)
on conflict (id) do nothing;

drop policy if exists product_photos_read on storage.objects;
drop policy if exists product_photos_insert on storage.objects;
drop policy if exists product_photos_update on storage.objects;

create policy product_photos_read on storage.objects
    for select to authenticated
    using (bucket_id = 'product-photos'
           and (storage.foldername(name))[1] in (select public.owned_shop_ids()));

create policy product_photos_insert on storage.objects
    for insert to authenticated
    with check (bucket_id = 'product-photos'
                and (storage.foldername(name))[1] in (select public.owned_shop_ids()));

create policy product_photos_update on storage.objects
    for update to authenticated
    using (bucket_id = 'product-photos'
           and (storage.foldername(name))[1] in (select public.owned_shop_ids()))
    with check (bucket_id = 'product-photos'
                and (storage.foldername(name))[1] in (select public.owned_shop_ids()));
