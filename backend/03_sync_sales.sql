-- Stores the given sales of one shop and answers with them as stored, one row per sale,
-- in the order sent.
--
-- Receipt numbers. Devices number their sales on their own, so two devices of one shop can
-- give the same number to two different sales. The rule, applied to the sales in the
-- order sent:
--   * a sale the shop already holds keeps the number stored for it, so that a batch sent
--     again after its answer was lost is not numbered a second time;
--   * a new sale keeps its number when no other sale of the shop holds it;
--   * otherwise it gets the shop's highest number + 1.
-- A deleted sale ("deletedAt" set) holds no number, as on the devices, whose next number
-- skips deleted sales; it is stored with the number it was sent with. The answer carries
-- the numbers stored, and the device adopts them in place of its own.
--
-- Calls for the same shop are serialised by a lock held until the end of the transaction,
-- so two devices that synchronise at the same moment cannot take the same number.
--
-- Every other column is stored as sent ("additionalFees" and "cancellationReason"
-- included, a key left out meaning null), whatever the "updatedAt" of the stored row:
-- devices decide conflicts between versions of a sale. The access rules of the sales table
-- apply (security invoker): the caller must own the shop; a sale is known by its shop and
-- its id, so the same id in another shop is another sale.
create or replace function public.sync_sales_with_receipt_numbers(p_shop_id text, p_rows jsonb)
returns setof public.sales
language plpgsql
volatile
security invoker
set search_path = ''
as $$
declare
    v_item jsonb;
    v_row public.sales;
    v_taken boolean;
    v_stored bigint;
begin
    if auth.uid() is null then
        raise exception 'not signed in' using errcode = '42501';
    end if;
    if not public.owns_shop(p_shop_id) then
        raise exception 'shop % is not one of yours', p_shop_id using errcode = '42501';
    end if;
    if p_rows is null or jsonb_typeof(p_rows) <> 'array' then
        raise exception 'p_rows must be an array of sales' using errcode = '22023';
    end if;

    perform pg_advisory_xact_lock(hashtextextended('sales:' || p_shop_id, 0));

    for v_item in
        select e.value from jsonb_array_elements(p_rows) with ordinality as e(value, position)
        order by e.position
    loop
        if jsonb_typeof(v_item) <> 'object' then
            raise exception 'every sale must be an object' using errcode = '22023';
        end if;
        v_row := jsonb_populate_record(null::public.sales, v_item);
        if v_row."id" is null then
            raise exception 'a sale needs an id' using errcode = '22023';
        end if;
        if v_row."shopId" is null then
            v_row."shopId" := p_shop_id;
        elsif v_row."shopId" <> p_shop_id then
            raise exception 'sale % belongs to shop %, not %', v_row."id", v_row."shopId", p_shop_id
                using errcode = '22023';
        end if;

        select s."receiptNumber" into v_stored
        from public.sales s
        where s."shopId" = p_shop_id and s."id" = v_row."id";
        if found then
            v_row."receiptNumber" := v_stored;
        end if;

        if v_row."deletedAt" is null then
            select exists (
                select 1 from public.sales s
                where s."shopId" = p_shop_id
                  and s."id" <> v_row."id"
                  and s."deletedAt" is null
                  and s."receiptNumber" = v_row."receiptNumber")
            into v_taken;
            if v_taken then
                select coalesce(max(s."receiptNumber"), 0) + 1
                into v_row."receiptNumber"
                from public.sales s
                where s."shopId" = p_shop_id
                  and s."id" <> v_row."id"
                  and s."deletedAt" is null;
            end if;
        end if;

        insert into public.sales
        select v_row.*
        on conflict ("shopId", "id") do update set
            ("createdAt", "updatedAt", "deletedAt", "receiptNumber", "subtotal",
             "discount", "total", "paymentMethod", "paymentReference", "paymentSplit",
             "customerName", "cashierId", "status", "soldAt", "sessionId", "customerId",
             "cashReceived", "loyaltyPercentBp", "kind", "dueDate", "nextPaymentReminderAt",
             "invoiceRemarks", "additionalFees", "cancellationReason")
          = (excluded."createdAt", excluded."updatedAt", excluded."deletedAt",
             excluded."receiptNumber", excluded."subtotal", excluded."discount", excluded."total",
             excluded."paymentMethod", excluded."paymentReference", excluded."paymentSplit",
             excluded."customerName", excluded."cashierId", excluded."status", excluded."soldAt",
             excluded."sessionId", excluded."customerId", excluded."cashReceived",
             excluded."loyaltyPercentBp", excluded."kind", excluded."dueDate",
             excluded."nextPaymentReminderAt", excluded."invoiceRemarks",
             excluded."additionalFees", excluded."cancellationReason")
        returning * into v_row;

        return next v_row;
    end loop;
end;
$$;

revoke all on function public.sync_sales_with_receipt_numbers(text, jsonb) from public, anon;
grant execute on function public.sync_sales_with_receipt_numbers(text, jsonb) to authenticated;
