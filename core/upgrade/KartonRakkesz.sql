-- The stock of a product in one warehouse at the end of a day: what entered the warehouse (receipts
-- and transfers in; a return to a supplier counts for the warehouse it names as source) minus what
-- left it, over the non-voided ledger rows dated on or before the day.
CREATE OR REPLACE FUNCTION kartonrakkesz(p_arukod integer DEFAULT 0, p_datum timestamp DEFAULT '1900-01-01',
                                         p_rakkod integer DEFAULT 1)
RETURNS double precision LANGUAGE sql STABLE AS $$
    /*version 1.0*/
    SELECT COALESCE((SELECT sum(k.mennyiseg) FROM konyv k JOIN mozgaskod m ON k.mozgaskod = m.mozgas
                     WHERE k.arukod = p_arukod AND k.rontott = 0 AND k.datum <= p_datum
                       AND m.ertek IN ('B', 'A')
                       AND ((k.mozgaskod <> 'V' AND k.cel = p_rakkod) OR (k.mozgaskod = 'V' AND k.forras = p_rakkod))), 0)
         - COALESCE((SELECT sum(k.mennyiseg) FROM konyv k JOIN mozgaskod m ON k.mozgaskod = m.mozgas
                     WHERE k.arukod = p_arukod AND k.rontott = 0 AND k.datum <= p_datum
                       AND m.ertek IN ('K', 'A') AND k.forras = p_rakkod), 0)
$$;
GO
GRANT EXECUTE ON FUNCTION kartonrakkesz(integer, timestamp, integer) TO public;
