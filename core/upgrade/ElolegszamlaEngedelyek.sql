-- Group 140 (advance invoices) and its rights.
INSERT INTO engedelycsoportok (id, megnevezes) SELECT 140, 'Előlegszámla' WHERE NOT EXISTS (SELECT 1 FROM engedelycsoportok WHERE id = 140);
INSERT INTO engedelyek (nev, megjegyzes, csoportid) SELECT 'ELOLEGSZAMLA_RONTAS', 'Számla rontása', 140 WHERE NOT EXISTS (SELECT 1 FROM engedelyek WHERE nev = 'ELOLEGSZAMLA_RONTAS');
INSERT INTO engedelyek (nev, megjegyzes, csoportid) SELECT 'ELOLEGSZAMLA_STORNO', 'Számla stornózása', 140 WHERE NOT EXISTS (SELECT 1 FROM engedelyek WHERE nev = 'ELOLEGSZAMLA_STORNO');
INSERT INTO engedelyek (nev, megjegyzes, csoportid) SELECT 'ELOLEGSZAMLA_KIEGYENLITES', 'Számla kiegyenlítése', 140 WHERE NOT EXISTS (SELECT 1 FROM engedelyek WHERE nev = 'ELOLEGSZAMLA_KIEGYENLITES');
INSERT INTO engedelyek (nev, megjegyzes, csoportid) SELECT 'ELOLEGSZAMLA_KIEGYENLITESKEZELES', 'Számlák kiegyenlítésének kezelése', 140 WHERE NOT EXISTS (SELECT 1 FROM engedelyek WHERE nev = 'ELOLEGSZAMLA_KIEGYENLITESKEZELES');
INSERT INTO engedelyek (nev, megjegyzes, csoportid) SELECT 'ELOLEGSZAMLA_KIALLITAS', 'Számla kiállítása', 140 WHERE NOT EXISTS (SELECT 1 FROM engedelyek WHERE nev = 'ELOLEGSZAMLA_KIALLITAS');
INSERT INTO engedelyek (nev, megjegyzes, csoportid) SELECT 'ELOLEGSZAMLACSOPORT_MODOSITAS', 'Utólagos számlacsoport-módosítás', 140 WHERE NOT EXISTS (SELECT 1 FROM engedelyek WHERE nev = 'ELOLEGSZAMLACSOPORT_MODOSITAS');
