-- SPDX-License-Identifier: LicenseRef-Corvantis
-- Server routines of the company schema. Each pins search_path to the schema it is created in, so
-- that a call from a connection working in another schema still reads this company's tables.
-- Output values come back as the result of the function (read with SELECT).

-- Rounds an amount to a number of decimals on the server: the amount is taken with six decimals,
-- rounded half away from zero (negative decimals round to tens, hundreds, ...) and returned with six
-- decimals.
CREATE OR REPLACE FUNCTION Kerekit(Osszeg numeric DEFAULT 0.0, Tizedes integer DEFAULT 0, OUT Ertek numeric)
LANGUAGE plpgsql IMMUTABLE
SET search_path FROM CURRENT
AS $$
BEGIN
    Ertek := CAST(round(CAST(Osszeg AS numeric(28, 6)), Tizedes) AS numeric(28, 6));
END
$$;

-- The stock of a product over all warehouses before a given ledger row: the receipts minus the
-- issues of the product's non-voided rows numbered below sorszam. A row's direction is the class
-- of its movement code in MOZGASKOD ('B' receipt, 'K' issue; transfers and rows without stock
-- movement leave the total unchanged).
CREATE OR REPLACE FUNCTION AktRakkesz(Arukod integer DEFAULT 0, sorszam integer DEFAULT 0,
                                      OUT xrakkesz double precision)
LANGUAGE plpgsql STABLE
SET search_path FROM CURRENT
AS $$
DECLARE
    bevet double precision;
    kivet double precision;
BEGIN
    SELECT COALESCE(sum(k.MENNYISEG), 0) INTO bevet
    FROM KONYV k
    WHERE k.ARUKOD = AktRakkesz.Arukod AND k.SORSZAM < AktRakkesz.sorszam AND COALESCE(k.RONTOTT, 0) = 0
      AND k.MOZGASKOD IN (SELECT m.MOZGAS FROM MOZGASKOD m WHERE m.ERTEK = 'B');
    SELECT COALESCE(sum(k.MENNYISEG), 0) INTO kivet
    FROM KONYV k
    WHERE k.ARUKOD = AktRakkesz.Arukod AND k.SORSZAM < AktRakkesz.sorszam AND COALESCE(k.RONTOTT, 0) = 0
      AND k.MOZGASKOD IN (SELECT m.MOZGAS FROM MOZGASKOD m WHERE m.ERTEK = 'K');
    xrakkesz := bevet - kivet;
END
$$;

-- The stock of a product in one warehouse at the end of a day: receipts are the non-voided rows of
-- class 'B' or 'A' up to that day that enter the warehouse (CEL; a delivery-note reversal 'V' and a
-- receipt reversal 'I', which copy the issue they take back, bring the goods back into its FORRAS),
-- issues the rows of class 'K' or 'A' that leave it (FORRAS).
CREATE OR REPLACE FUNCTION KartonRakkesz(Arukod integer DEFAULT 0, datum timestamp(0) DEFAULT '1900-01-01',
                                         rakkod integer DEFAULT 1, OUT xrakkesz double precision)
LANGUAGE plpgsql STABLE
SET search_path FROM CURRENT
AS $$
/*version 1.1*/
DECLARE
    nap_vege timestamp := date_trunc('day', KartonRakkesz.datum) + interval '1 day';
    bevet double precision;
    kivet double precision;
BEGIN
    SELECT COALESCE(sum(k.MENNYISEG), 0) INTO bevet
    FROM KONYV k
    WHERE k.ARUKOD = KartonRakkesz.Arukod AND k.DATUM < nap_vege AND COALESCE(k.RONTOTT, 0) = 0
      AND k.MOZGASKOD IN (SELECT m.MOZGAS FROM MOZGASKOD m WHERE m.ERTEK IN ('B', 'A'))
      AND CASE WHEN k.MOZGASKOD IN ('V', 'I') THEN k.FORRAS ELSE k.CEL END = KartonRakkesz.rakkod;
    SELECT COALESCE(sum(k.MENNYISEG), 0) INTO kivet
    FROM KONYV k
    WHERE k.ARUKOD = KartonRakkesz.Arukod AND k.DATUM < nap_vege AND COALESCE(k.RONTOTT, 0) = 0
      AND k.MOZGASKOD IN (SELECT m.MOZGAS FROM MOZGASKOD m WHERE m.ERTEK IN ('K', 'A'))
      AND k.FORRAS = KartonRakkesz.rakkod;
    xrakkesz := bevet - kivet;
END
$$;

-- Moves one product's row from a product table to its twin (ARU2 and ARU2P, ARU3 and ARU3P): every
-- column both tables have is carried, so that columns added later move too.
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

-- Moves a product into the recycle bin (hely 'B': its ARU3 and ARU2 rows go to ARU3P and ARU2P) or
-- back (hely 'A') and sets ARU1.HELY. Code 0 is refused with 1 and a notice; otherwise 0 after the
-- move, which is one statement (a failure undoes all of it).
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

-- Moves a product into the recycle bin.
CREATE OR REPLACE FUNCTION AruTorlese(ArukodParameter integer DEFAULT 0)
RETURNS integer
LANGUAGE plpgsql
SET search_path FROM CURRENT
AS $$
BEGIN
    RETURN AruHelyvaltas(ArukodParameter, 'B');
END
$$;

-- Brings a product back from the recycle bin.
CREATE OR REPLACE FUNCTION AruVisszatorlese(ArukodParameter integer DEFAULT 0)
RETURNS integer
LANGUAGE plpgsql
SET search_path FROM CURRENT
AS $$
BEGIN
    RETURN AruHelyvaltas(ArukodParameter, 'A');
END
$$;

-- A customer's phone number composed from its CRM phone parts: "(country) area-number/extension",
-- each part only when it is not empty; empty when the number itself is empty.
CREATE OR REPLACE FUNCTION GetUgyfelTelefonszam(Kod integer)
RETURNS varchar(50)
LANGUAGE plpgsql STABLE
SET search_path FROM CURRENT
AS $$
DECLARE
    orszag text;
    korzet text;
    szam text;
    mellek text;
    eredmeny text := '';
BEGIN
    SELECT btrim(COALESCE(c.TELEFON_ORSZAG, '')), btrim(COALESCE(c.TELEFON_KORZET, '')),
           btrim(COALESCE(c.TELEFON_SZAM, '')), btrim(COALESCE(c.TELEFON_MELLEK, ''))
    INTO orszag, korzet, szam, mellek
    FROM CRM_UGYFEL c
    WHERE c.KOD = GetUgyfelTelefonszam.Kod;
    IF COALESCE(szam, '') = '' THEN
        RETURN '';
    END IF;
    IF orszag <> '' THEN
        eredmeny := '(' || orszag || ')';
    END IF;
    IF korzet <> '' THEN
        eredmeny := eredmeny || ' ' || korzet || '-';
    END IF;
    eredmeny := eredmeny || szam;
    IF mellek <> '' THEN
        eredmeny := eredmeny || '/' || mellek;
    END IF;
    RETURN left(eredmeny, 50);
END
$$;

-- The gross value of a ledger row written without one: net plus VAT, rounded to the row's net
-- decimals.
CREATE OR REPLACE FUNCTION KonyvBruttoSzamitas()
RETURNS trigger
LANGUAGE plpgsql
SET search_path FROM CURRENT
AS $$
BEGIN
    IF NEW.BRUTTO IS NULL THEN
        NEW.BRUTTO := round(CAST(NEW.NETTO + NEW.AFAERTEK AS numeric), NEW.KNETTO);
    END IF;
    RETURN NEW;
END
$$;

-- Writes a row of the CRM's clerks or positions: a new row from p_sor when p_kod is NULL, else the
-- columns p_sor names of row p_kod; returns the rows written. A clerk's position decides the CRM
-- rights of his user, so the ordinary login may not write these tables and comes through here: the
-- sessions of the administrator (a member of the tables' owner) write, and a session that the system's
-- login function logged in as a user holding the company settings' right (BEALLITAS_CEGFUGGO). The
-- login's record is the session's temporary table that only the system's routines make; one the
-- session could have made itself counts as none.
CREATE OR REPLACE FUNCTION CrmTorzsIras(p_tabla text, p_kod integer, p_sor jsonb)
RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER
SET search_path FROM CURRENT
AS $$
DECLARE
    t text := lower(p_tabla);
    v_felhasznalo uuid;
    v_sor jsonb;
    v_oszlopok text;
    n integer;
BEGIN
    -- Nothing of the caller's own temporary tables is read in place of this schema's.
    PERFORM set_config('search_path', format('%I, pg_temp', current_schema()), true);
    IF t NOT IN ('crm_ugyintezo', 'crm_beosztas') THEN
        RAISE EXCEPTION 'CrmTorzsIras: % is no CRM clerk or position table', p_tabla USING ERRCODE = '42P01';
    END IF;
    IF NOT pg_has_role(session_user, (SELECT c.relowner FROM pg_class c WHERE c.oid = to_regclass(t)), 'MEMBER')
    THEN
        IF EXISTS (SELECT 1 FROM pg_class c WHERE c.oid = to_regclass('pg_temp.cv_munkamenet') AND c.relkind = 'r'
                   AND pg_has_role(current_user, c.relowner, 'MEMBER')
                   AND NOT pg_has_role(session_user, c.relowner, 'MEMBER')) THEN
            EXECUTE 'SELECT felhasznalo_id FROM pg_temp.cv_munkamenet LIMIT 1' INTO v_felhasznalo;
        END IF;
        IF v_felhasznalo IS NULL OR EXISTS (SELECT 1 FROM engedelyek e WHERE e.uid = v_felhasznalo
                                                AND e.engedely = 'BEALLITAS_CEGFUGGO') THEN
            RAISE EXCEPTION 'CrmTorzsIras: permission denied for %', t USING ERRCODE = '42501';
        END IF;
    END IF;
    SELECT jsonb_object_agg(lower(j.key), j.value) INTO v_sor FROM jsonb_each(p_sor) j;
    SELECT string_agg(quote_ident(a.attname), ', ' ORDER BY a.attnum) INTO v_oszlopok
    FROM pg_attribute a
    WHERE a.attrelid = to_regclass(t) AND a.attnum > 0 AND NOT a.attisdropped AND v_sor ? a.attname;
    IF v_oszlopok IS NULL THEN
        RETURN 0;
    END IF;
    IF p_kod IS NULL THEN
        EXECUTE format('INSERT INTO %I (%s) SELECT %s FROM jsonb_populate_record(NULL::%I, $1)', t, v_oszlopok,
                       v_oszlopok, t)
            USING v_sor;
    ELSE
        EXECUTE format('UPDATE %I SET (%s) = (SELECT %s FROM jsonb_populate_record(NULL::%I, $1)) WHERE kod = $2',
                       t, v_oszlopok, v_oszlopok, t)
            USING v_sor, p_kod;
    END IF;
    GET DIAGNOSTICS n = ROW_COUNT;
    RETURN n;
END
$$;
