-- Group 170 (inventory count) and its rights.
INSERT INTO engedelycsoportok (id, megnevezes) SELECT 170, 'Leltár modul' WHERE NOT EXISTS (SELECT 1 FROM engedelycsoportok WHERE id = 170);
INSERT INTO engedelyek (nev, megjegyzes, csoportid) SELECT 'LELTAR_KIALLITAS', 'Leltárívek kiállítása', 170 WHERE NOT EXISTS (SELECT 1 FROM engedelyek WHERE nev = 'LELTAR_KIALLITAS');
INSERT INTO engedelyek (nev, megjegyzes, csoportid) SELECT 'LELTAR_LEZARAS', 'Leltárív lezárása', 170 WHERE NOT EXISTS (SELECT 1 FROM engedelyek WHERE nev = 'LELTAR_LEZARAS');
INSERT INTO engedelyek (nev, megjegyzes, csoportid) SELECT 'LELTAR_RONTAS', 'Leltárív rontása', 170 WHERE NOT EXISTS (SELECT 1 FROM engedelyek WHERE nev = 'LELTAR_RONTAS');
INSERT INTO engedelyek (nev, megjegyzes, csoportid) SELECT 'LELTAR_LISTABELEPES', 'Leltárívek listájának megtekintése', 170 WHERE NOT EXISTS (SELECT 1 FROM engedelyek WHERE nev = 'LELTAR_LISTABELEPES');
