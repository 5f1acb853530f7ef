-- Used only while the company schema carries no definition of its own.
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
