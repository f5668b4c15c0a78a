-- The stand-in's own part: its signing key, the bytes of stored objects and the password
-- accounts (sign-up, sign-in, refresh, sign-out, recovery code, password update). The
-- HTTP layer calls these functions and turns their errors into the hosted service's
-- answers: an error whose SQLSTATE is "GT" followed by an HTTP status carries the
-- authentication error code in its detail.

create schema standin;

create table standin.settings (
    jwt_secret text not null,
    jwt_lifetime integer not null default 3600,
    max_rows integer not null default 1000,
    single_row boolean primary key default true check (single_row)
);

create table standin.object_contents (
    object_id uuid primary key references storage.objects (id) on delete cascade,
    content bytea not null
);

create function standin.base64url(data bytea) returns text
language sql immutable
as $$ select translate(rtrim(replace(encode(data, 'base64'), E'\n', ''), '='), '+/', '-_') $$;

create function standin.base64url_decode(data text) returns bytea
language sql immutable
as $$
    select decode(rpad(translate(data, '-_', '+/'), ((length(data) + 3) / 4) * 4, '='), 'base64')
$$;

create function standin.sign_jwt(claims jsonb) returns text
language plpgsql stable
as $$
declare
    v_signing_input text := standin.base64url(convert_to('{"alg":"HS256","typ":"JWT"}', 'UTF8'))
        || '.' || standin.base64url(convert_to(claims::text, 'UTF8'));
begin
    return v_signing_input || '.' || standin.base64url(extensions.hmac(
        convert_to(v_signing_input, 'UTF8'),
        convert_to((select jwt_secret from standin.settings), 'UTF8'), 'sha256'));
end;
$$;

-- The claims of a token signed with the stand-in's key that has not expired; raises
-- SQLSTATE 28000 otherwise.
create function standin.verify_jwt(token text) returns jsonb
language plpgsql stable
as $$
declare
    v_parts text[] := string_to_array(coalesce(token, ''), '.');
    v_header jsonb;
    v_claims jsonb;
    v_expected text;
begin
    if array_length(v_parts, 1) is distinct from 3 then
        raise exception 'invalid JWT: token contains an invalid number of segments' using errcode = '28000';
    end if;
    v_expected := standin.base64url(extensions.hmac(
        convert_to(v_parts[1] || '.' || v_parts[2], 'UTF8'),
        convert_to((select jwt_secret from standin.settings), 'UTF8'), 'sha256'));
    if v_expected <> v_parts[3] then
        raise exception 'invalid JWT: signature is invalid' using errcode = '28000';
    end if;
    begin
        v_header := convert_from(standin.base64url_decode(v_parts[1]), 'UTF8')::jsonb;
        v_claims := convert_from(standin.base64url_decode(v_parts[2]), 'UTF8')::jsonb;
    exception when others then
        raise exception 'invalid JWT: unable to parse' using errcode = '28000';
    end;
    if v_header ->> 'alg' is distinct from 'HS256' then
        raise exception 'invalid JWT: unexpected signing method' using errcode = '28000';
    end if;
    if (v_claims ->> 'exp') is not null and (v_claims ->> 'exp')::numeric <= extract(epoch from now()) then
        raise exception 'JWT expired' using errcode = '28000';
    end if;
    return v_claims;
end;
$$;

-- The key that the hosted service gives to public clients: a token of the role anon.
create function standin.anon_key() returns text
language sql stable
as $$
    select standin.sign_jwt(jsonb_build_object(
        'iss', 'stand-in', 'role', 'anon',
        'iat', extract(epoch from now())::bigint,
        'exp', extract(epoch from now())::bigint + 10 * 365 * 24 * 3600))
$$;

create function standin.user_json(u auth.users) returns jsonb
language sql stable
as $$
    select jsonb_build_object(
        'id', u.id, 'aud', 'authenticated', 'role', 'authenticated', 'email', u.email,
        'email_confirmed_at', u.email_confirmed_at, 'phone', '',
        'confirmed_at', u.email_confirmed_at, 'last_sign_in_at', u.last_sign_in_at,
        'app_metadata', jsonb_build_object('provider', 'email', 'providers', jsonb_build_array('email')),
        'user_metadata', '{}'::jsonb, 'identities', '[]'::jsonb,
        'created_at', u.created_at, 'updated_at', u.updated_at, 'is_anonymous', false)
$$;

-- A new access token and refresh token for a session of the user.
create function standin.session_json(p_user_id uuid, p_session_id uuid) returns jsonb
language plpgsql volatile
as $$
declare
    v_user auth.users;
    v_now bigint := extract(epoch from now())::bigint;
    v_lifetime integer := (select jwt_lifetime from standin.settings);
    v_refresh text := standin.base64url(extensions.gen_random_bytes(18));
begin
    select * into v_user from auth.users where id = p_user_id;
    insert into auth.refresh_tokens (token, session_id) values (v_refresh, p_session_id);
    return jsonb_build_object(
        'access_token', standin.sign_jwt(jsonb_build_object(
            'aud', 'authenticated', 'iss', 'stand-in', 'sub', v_user.id, 'email', v_user.email,
            'phone', '', 'role', 'authenticated', 'aal', 'aal1', 'session_id', p_session_id,
            'is_anonymous', false, 'iat', v_now, 'exp', v_now + v_lifetime,
            'app_metadata', jsonb_build_object('provider', 'email', 'providers', jsonb_build_array('email')),
            'user_metadata', '{}'::jsonb)),
        'token_type', 'bearer',
        'expires_in', v_lifetime,
        'expires_at', v_now + v_lifetime,
        'refresh_token', v_refresh,
        'user', standin.user_json(v_user));
end;
$$;

create function standin.new_session(p_user_id uuid) returns jsonb
language plpgsql volatile
as $$
declare
    v_session uuid;
begin
    update auth.users set last_sign_in_at = now() where id = p_user_id;
    insert into auth.sessions (user_id) values (p_user_id) returning id into v_session;
    return standin.session_json(p_user_id, v_session);
end;
$$;

create function standin.normalized_email(p_email text) returns text
language plpgsql immutable
as $$
declare
    v_email text := lower(btrim(coalesce(p_email, '')));
begin
    if v_email = '' then
        raise exception 'Anonymous sign-ins are disabled' using errcode = 'GT422', detail = 'validation_failed';
    end if;
    if v_email !~ '^[^@[:space:]]+@[^@[:space:]]+\.[^@[:space:]]+$' then
        raise exception 'Unable to validate email address: invalid format'
            using errcode = 'GT400', detail = 'validation_failed';
    end if;
    return v_email;
end;
$$;

create function standin.check_password(p_password text) returns void
language plpgsql immutable
as $$
begin
    if length(coalesce(p_password, '')) < 6 then
        raise exception 'Password should be at least 6 characters.'
            using errcode = 'GT422', detail = 'weak_password';
    end if;
end;
$$;

-- Sign-up opens a session at once: the deployment confirms addresses automatically.
create function standin.sign_up(p_email text, p_password text) returns jsonb
language plpgsql volatile
as $$
declare
    v_email text := standin.normalized_email(p_email);
    v_id uuid;
begin
    perform standin.check_password(p_password);
    insert into auth.users (email, encrypted_password, email_confirmed_at)
    values (v_email, extensions.crypt(p_password, extensions.gen_salt('bf')), now())
    on conflict (email) do nothing
    returning id into v_id;
    if v_id is null then
        raise exception 'User already registered' using errcode = 'GT422', detail = 'user_already_exists';
    end if;
    return standin.new_session(v_id);
end;
$$;

create function standin.sign_in(p_email text, p_password text) returns jsonb
language plpgsql volatile
as $$
declare
    v_user auth.users;
begin
    select * into v_user from auth.users where email = lower(btrim(coalesce(p_email, '')));
    if v_user.id is null or p_password is null
       or v_user.encrypted_password <> extensions.crypt(p_password, v_user.encrypted_password) then
        raise exception 'Invalid login credentials' using errcode = 'GT400', detail = 'invalid_credentials';
    end if;
    return standin.new_session(v_user.id);
end;
$$;

-- Refresh tokens are used once: the answer carries the next one of the same session.
create function standin.refresh(p_token text) returns jsonb
language plpgsql volatile
as $$
declare
    v_token auth.refresh_tokens;
begin
    select * into v_token from auth.refresh_tokens where token = p_token for update;
    if v_token.token is null then
        raise exception 'Invalid Refresh Token: Refresh Token Not Found'
            using errcode = 'GT400', detail = 'refresh_token_not_found';
    end if;
    if v_token.revoked then
        raise exception 'Invalid Refresh Token: Already Used'
            using errcode = 'GT400', detail = 'refresh_token_already_used';
    end if;
    update auth.refresh_tokens set revoked = true where token = p_token;
    return standin.session_json((select user_id from auth.sessions where id = v_token.session_id),
                                v_token.session_id);
end;
$$;

-- The session of a verified access token, which must still exist (sign-out ends it).
create function standin.session_of(p_claims jsonb) returns auth.sessions
language plpgsql stable
as $$
declare
    v_session auth.sessions;
begin
    select * into v_session from auth.sessions
    where id = nullif(p_claims ->> 'session_id', '')::uuid
      and user_id = nullif(p_claims ->> 'sub', '')::uuid;
    if v_session.id is null then
        raise exception 'Session from session_id claim in JWT does not exist'
            using errcode = 'GT403', detail = 'session_not_found';
    end if;
    return v_session;
end;
$$;

-- Scope "global" (the default) ends every session of the user, "local" this one only,
-- "others" all but this one.
create function standin.sign_out(p_claims jsonb, p_scope text) returns void
language plpgsql volatile
as $$
declare
    v_session auth.sessions;
begin
    select * into v_session from auth.sessions
    where id = nullif(p_claims ->> 'session_id', '')::uuid;
    if v_session.id is null then
        return;
    end if;
    if coalesce(p_scope, 'global') = 'global' then
        delete from auth.sessions where user_id = v_session.user_id;
    elsif p_scope = 'local' then
        delete from auth.sessions where id = v_session.id;
    elsif p_scope = 'others' then
        delete from auth.sessions where user_id = v_session.user_id and id <> v_session.id;
    else
        raise exception 'Unsupported logout scope' using errcode = 'GT400', detail = 'validation_failed';
    end if;
end;
$$;

-- Makes a 6-digit recovery code for the address and answers with it so that the stand-in
-- can "mail" it; none for an unknown address (the caller answers alike in both cases).
create function standin.send_recovery(p_email text) returns text
language plpgsql volatile
as $$
declare
    v_email text := standin.normalized_email(p_email);
    v_code text := lpad((('x' || encode(extensions.gen_random_bytes(4), 'hex'))::bit(32)::bigint % 1000000)::text, 6, '0');
begin
    update auth.users
    set recovery_token = encode(extensions.digest(v_email || ':' || v_code, 'sha256'), 'hex'),
        recovery_sent_at = now()
    where email = v_email;
    if not found then
        return null;
    end if;
    return v_code;
end;
$$;

-- A recovery code is valid once, for an hour; verifying it opens a session.
create function standin.verify_recovery(p_email text, p_code text) returns jsonb
language plpgsql volatile
as $$
declare
    v_email text := lower(btrim(coalesce(p_email, '')));
    v_id uuid;
begin
    update auth.users
    set recovery_token = null, recovery_sent_at = null, email_confirmed_at = coalesce(email_confirmed_at, now())
    where email = v_email
      and recovery_token = encode(extensions.digest(v_email || ':' || coalesce(btrim(p_code), ''), 'sha256'), 'hex')
      and recovery_sent_at > now() - interval '1 hour'
    returning id into v_id;
    if v_id is null then
        raise exception 'Token has expired or is invalid' using errcode = 'GT403', detail = 'otp_expired';
    end if;
    return standin.new_session(v_id);
end;
$$;

create function standin.update_user(p_claims jsonb, p_attributes jsonb) returns jsonb
language plpgsql volatile
as $$
declare
    v_session auth.sessions := standin.session_of(p_claims);
    v_user auth.users;
    v_password text := p_attributes ->> 'password';
begin
    select * into v_user from auth.users where id = v_session.user_id for update;
    if v_password is not null then
        perform standin.check_password(v_password);
        if v_user.encrypted_password = extensions.crypt(v_password, v_user.encrypted_password) then
            raise exception 'New password should be different from the old password.'
                using errcode = 'GT422', detail = 'same_password';
        end if;
        update auth.users
        set encrypted_password = extensions.crypt(v_password, extensions.gen_salt('bf')), updated_at = now()
        where id = v_user.id
        returning * into v_user;
    end if;
    return standin.user_json(v_user);
end;
$$;
