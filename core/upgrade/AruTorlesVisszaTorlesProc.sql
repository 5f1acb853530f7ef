-- Used only while the company schema carries no definition of its own.
CREATE OR REPLACE FUNCTION AruSorAthelyezese(forras text, cel text, kod integer)
RETURNS void
LANGUAGE plpgsql
SET search_path FROM CURRENT
AS $$
DECLARE
    oszlopok text;
BEGIN
    SELECT string_agg(quote_ident(f.attname), ', ' ORDER BY f.attnum) INTO oszlopok
    FROM pg_attribute f
    JOIN pg_attribute c ON c.attrelid = to_regclass(lower(cel)) AND c.attname = f.attname
                       AND c.attnum > 0 AND NOT c.attisdropped
    WHERE f.attrelid = to_regclass(lower(forras)) AND f.attnum > 0 AND NOT f.attisdropped;
    EXECUTE format('INSERT INTO %I (%s) SELECT %s FROM %I WHERE KOD = $1', lower(cel), oszlopok, oszlopok,
                   lower(forras))
        USING kod;
    EXECUTE format('DELETE FROM %I WHERE KOD = $1', lower(forras)) USING kod;
END
$$;
GO
CREATE OR REPLACE FUNCTION AruHelyvaltas(ArukodParameter integer, hely varchar)
RETURNS integer
LANGUAGE plpgsql
SET search_path FROM CURRENT
AS $$
BEGIN
    IF COALESCE(ArukodParameter, 0) = 0 THEN
        RAISE NOTICE 'Az árukód nem lehet nulla !';
        RETURN 1;
    END IF;
    IF hely = 'B' THEN
        PERFORM AruSorAthelyezese('ARU3', 'ARU3P', ArukodParameter);
        PERFORM AruSorAthelyezese('ARU2', 'ARU2P', ArukodParameter);
    ELSE
        PERFORM AruSorAthelyezese('ARU3P', 'ARU3', ArukodParameter);
        PERFORM AruSorAthelyezese('ARU2P', 'ARU2', ArukodParameter);
    END IF;
    UPDATE ARU1 SET HELY = AruHelyvaltas.hely WHERE KOD = ArukodParameter;
    RETURN 0;
END
$$;
GO
CREATE OR REPLACE FUNCTION AruTorlese(ArukodParameter integer DEFAULT 0)
RETURNS integer
LANGUAGE plpgsql
SET search_path FROM CURRENT
AS $$
BEGIN
    RETURN AruHelyvaltas(ArukodParameter, 'B');
END
$$;
GO
CREATE OR REPLACE FUNCTION AruVisszatorlese(ArukodParameter integer DEFAULT 0)
RETURNS integer
LANGUAGE plpgsql
SET search_path FROM CURRENT
AS $$
BEGIN
    RETURN AruHelyvaltas(ArukodParameter, 'A');
END
$$;
