-- Group 90 (manual invoices) and its rights, with the cash-desk link right of group 80.
INSERT INTO engedelycsoportok (id, megnevezes) SELECT 90, 'Kézi számla' WHERE NOT EXISTS (SELECT 1 FROM engedelycsoportok WHERE id = 90);
INSERT INTO engedelyek (nev, megjegyzes, csoportid) SELECT 'HAZIKAPCSOLAT_BEALLITAS', 'Házipénztáras kapcsolat beállítása', 80 WHERE NOT EXISTS (SELECT 1 FROM engedelyek WHERE nev = 'HAZIKAPCSOLAT_BEALLITAS');
INSERT INTO engedelyek (nev, megjegyzes, csoportid) SELECT 'KSZAMLA_RONTAS', 'Számla rontása', 90 WHERE NOT EXISTS (SELECT 1 FROM engedelyek WHERE nev = 'KSZAMLA_RONTAS');
INSERT INTO engedelyek (nev, megjegyzes, csoportid) SELECT 'KSZAMLA_KIEGYENLITES', 'Számla kiegyenlítése', 90 WHERE NOT EXISTS (SELECT 1 FROM engedelyek WHERE nev = 'KSZAMLA_KIEGYENLITES');
INSERT INTO engedelyek (nev, megjegyzes, csoportid) SELECT 'KSZAMLA_KIEGYENLITESKEZELES', 'Számlák kiegyenlítésének kezelése', 90 WHERE NOT EXISTS (SELECT 1 FROM engedelyek WHERE nev = 'KSZAMLA_KIEGYENLITESKEZELES');
INSERT INTO engedelyek (nev, megjegyzes, csoportid) SELECT 'KSZAMLA_KIALLITAS', 'Számla kiállítása', 90 WHERE NOT EXISTS (SELECT 1 FROM engedelyek WHERE nev = 'KSZAMLA_KIALLITAS');
INSERT INTO engedelyek (nev, megjegyzes, csoportid) SELECT 'KSZAMLACSOPORT_MODOSITAS', 'Utólagos számlacsoport-módosítás', 90 WHERE NOT EXISTS (SELECT 1 FROM engedelyek WHERE nev = 'KSZAMLACSOPORT_MODOSITAS');
