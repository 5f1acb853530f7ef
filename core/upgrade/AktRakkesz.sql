-- Used only while the company schema carries no definition of its own.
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
