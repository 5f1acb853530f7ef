-- Used only while the company schema carries no definition of its own.
CREATE OR REPLACE FUNCTION Kerekit(Osszeg numeric DEFAULT 0.0, Tizedes integer DEFAULT 0, OUT Ertek numeric)
LANGUAGE plpgsql IMMUTABLE
SET search_path FROM CURRENT
AS $$
BEGIN
    Ertek := CAST(round(CAST(Osszeg AS numeric(28, 6)), Tizedes) AS numeric(28, 6));
END
$$;
