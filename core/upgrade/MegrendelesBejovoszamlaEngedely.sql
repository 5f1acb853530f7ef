-- The right to issue an incoming invoice from a supplier order, when it is missing.
INSERT INTO engedelyek (nev, megjegyzes, csoportid) SELECT 'MEGRENDELES_BEJOVOSZAMLA_KIALLITAS', 'Megrendelésből bejövő számla kiállítása', 130 WHERE NOT EXISTS (SELECT 1 FROM engedelyek WHERE nev = 'MEGRENDELES_BEJOVOSZAMLA_KIALLITAS');
