-- Used only while the company schema carries no definition of its own.
CREATE OR REPLACE FUNCTION KartonRakkesz(Arukod integer DEFAULT 0, datum timestamp(0) DEFAULT '1900-01-01',
                                         rakkod integer DEFAULT 1, OUT xrakkesz double precision)
LANGUAGE plpgsql STABLE
SET search_path FROM CURRENT
AS $$
/*version 1.0*/
DECLARE
    nap_vege timestamp := date_trunc('day', KartonRakkesz.datum) + interval '1 day';
    bevet double precision;
    kivet double precision;
BEGIN
    SELECT COALESCE(sum(k.MENNYISEG), 0) INTO bevet
    FROM KONYV k
    WHERE k.ARUKOD = KartonRakkesz.Arukod AND k.DATUM < nap_vege AND COALESCE(k.RONTOTT, 0) = 0
      AND k.MOZGASKOD IN (SELECT m.MOZGAS FROM MOZGASKOD m WHERE m.ERTEK IN ('B', 'A'))
      AND CASE WHEN k.MOZGASKOD = 'V' THEN k.FORRAS ELSE k.CEL END = KartonRakkesz.rakkod;
    SELECT COALESCE(sum(k.MENNYISEG), 0) INTO kivet
    FROM KONYV k
    WHERE k.ARUKOD = KartonRakkesz.Arukod AND k.DATUM < nap_vege AND COALESCE(k.RONTOTT, 0) = 0
      AND k.MOZGASKOD IN (SELECT m.MOZGAS FROM MOZGASKOD m WHERE m.ERTEK IN ('K', 'A'))
      AND k.FORRAS = KartonRakkesz.rakkod;
    xrakkesz := bevet - kivet;
END
$$;
