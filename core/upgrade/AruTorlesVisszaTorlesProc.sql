-- The product recycle bin: AruTorlese moves a product's ARU2 and ARU3 rows into ARU2P and ARU3P and
-- marks it 'B'; AruVisszatorlese moves them back and marks it 'A'. Every column the two tables of a
-- pair have in common moves with the product, so that columns added by later upgrades are kept.
-- A zero product code changes nothing and returns 1; otherwise the result is 0.
CREATE OR REPLACE FUNCTION aru_athelyezes(p_arukod integer, p_lomtarba boolean)
RETURNS integer LANGUAGE plpgsql AS $$
DECLARE
    par record;
    oszlopok text;
BEGIN
    IF p_arukod = 0 THEN
        RAISE NOTICE 'Az árukód nem lehet nulla !';
        RETURN 1;
    END IF;
    FOR par IN SELECT * FROM (VALUES ('aru3', 'aru3p'), ('aru2', 'aru2p')) AS t (aktiv, lomtar) LOOP
        SELECT string_agg(a.attname, ', ' ORDER BY a.attnum) INTO oszlopok
        FROM pg_attribute a
        WHERE a.attrelid = par.aktiv::regclass AND a.attnum > 0 AND NOT a.attisdropped
          AND EXISTS (SELECT 1 FROM pg_attribute b WHERE b.attrelid = par.lomtar::regclass
                      AND b.attname = a.attname AND b.attnum > 0 AND NOT b.attisdropped);
        IF p_lomtarba THEN
            EXECUTE format('INSERT INTO %s (%s) SELECT %s FROM %s WHERE kod = $1', par.lomtar, oszlopok, oszlopok, par.aktiv)
                USING p_arukod;
            EXECUTE format('DELETE FROM %s WHERE kod = $1', par.aktiv) USING p_arukod;
        ELSE
            EXECUTE format('INSERT INTO %s (%s) SELECT %s FROM %s WHERE kod = $1', par.aktiv, oszlopok, oszlopok, par.lomtar)
                USING p_arukod;
            EXECUTE format('DELETE FROM %s WHERE kod = $1', par.lomtar) USING p_arukod;
        END IF;
    END LOOP;
    UPDATE aru1 SET hely = CASE WHEN p_lomtarba THEN 'B' ELSE 'A' END WHERE kod = p_arukod;
    RETURN 0;
END
$$;
GO
CREATE OR REPLACE FUNCTION arutorlese(p_arukodparameter integer DEFAULT 0)
RETURNS integer LANGUAGE sql AS $$ SELECT aru_athelyezes(p_arukodparameter, true) $$;
GO
CREATE OR REPLACE FUNCTION aruvisszatorlese(p_arukodparameter integer DEFAULT 0)
RETURNS integer LANGUAGE sql AS $$ SELECT aru_athelyezes(p_arukodparameter, false) $$;
GO
GRANT EXECUTE ON FUNCTION arutorlese(integer) TO public;
GRANT EXECUTE ON FUNCTION aruvisszatorlese(integer) TO public;
