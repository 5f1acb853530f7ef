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
