-- Every amount and quantity of the documents and of the stock is a finite number: NaN, Infinity and
-- -Infinity are refused by the table itself, whichever path writes the row. One constraint per column,
-- named CK_VEGES_<column>, on every floating or numeric column of the tables below; the upgrade runs
-- the same block (and again whenever a step adds such a column), so a new and an upgraded company
-- hold the same constraints. A table that already holds such a value (written before these checks)
-- takes its constraints unvalidated: its new rows are checked, the old ones stay for the user to see.
DO $$
DECLARE
    t record;
BEGIN
    FOR t IN
        SELECT cl.relname AS tab,
               string_agg(format('ADD CONSTRAINT %I CHECK (%I > ''-Infinity'' AND %I < ''Infinity'')',
                                 'ck_veges_' || a.attname, a.attname, a.attname), ', ' ORDER BY a.attnum) AS adds,
               string_agg(format('ADD CONSTRAINT %I CHECK (%I > ''-Infinity'' AND %I < ''Infinity'') NOT VALID',
                                 'ck_veges_' || a.attname, a.attname, a.attname), ', ' ORDER BY a.attnum)
                   AS adds_unvalidated
        FROM pg_attribute a
        JOIN pg_class cl ON cl.oid = a.attrelid
        JOIN pg_namespace n ON n.oid = cl.relnamespace
        WHERE n.nspname = current_schema() AND cl.relkind = 'r' AND a.attnum > 0 AND NOT a.attisdropped
          AND a.atttypid IN ('double precision'::regtype, 'real'::regtype, 'numeric'::regtype)
          AND cl.relname IN ('kimeno', 'bejovo', 'kkiegy', 'bkiegy', 'konyv', 'konyv2', 'konyv_ktkod',
                             'bizonylat', 'rakkesz', 'rakkeszm', 'rakkesz2', 'kszallito', 'arajanlat',
                             'vmegrendeles', 'szmegrendeles', 'penztargep_blokk', 'gyartas_fejlec',
                             'gyartas_tetel', 'leltariv_tetel', 'leltarosszesito_fejlec',
                             'leltarosszesito_tetel', 'aru2', 'aru2p', 'gyariszam')
          AND NOT EXISTS (SELECT 1 FROM pg_constraint k
                          WHERE k.conrelid = cl.oid AND k.conname = 'ck_veges_' || a.attname)
        GROUP BY cl.relname
        ORDER BY cl.relname
    LOOP
        -- The validating statement reads the table once; where a row refuses, its work is undone and
        -- the constraints come unvalidated.
        BEGIN
            EXECUTE format('ALTER TABLE %I %s', t.tab, t.adds);
        EXCEPTION WHEN check_violation THEN
            EXECUTE format('ALTER TABLE %I %s', t.tab, t.adds_unvalidated);
        END;
    END LOOP;
END $$;
