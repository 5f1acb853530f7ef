-- The stock of a product before a given ledger row, over all warehouses: the receipts minus the
-- issues of its non-voided rows numbered below the row.
CREATE OR REPLACE FUNCTION aktrakkesz(p_arukod integer DEFAULT 0, p_sorszam integer DEFAULT 0)
RETURNS double precision LANGUAGE sql STABLE AS $$
    SELECT COALESCE((SELECT sum(k.mennyiseg) FROM konyv k
                     WHERE k.arukod = p_arukod AND k.sorszam < p_sorszam AND k.rontott = 0
                       AND k.mozgaskod = (SELECT m.ertek FROM mozgaskod m WHERE m.mozgas = 'B')), 0)
         - COALESCE((SELECT sum(k.mennyiseg) FROM konyv k
                     WHERE k.arukod = p_arukod AND k.sorszam < p_sorszam AND k.rontott = 0
                       AND k.mozgaskod = (SELECT m.ertek FROM mozgaskod m WHERE m.mozgas = 'K')), 0)
$$;
