-- Group 160 (production) and its rights.
INSERT INTO engedelycsoportok (id, megnevezes) SELECT 160, 'Gyártás modul' WHERE NOT EXISTS (SELECT 1 FROM engedelycsoportok WHERE id = 160);
INSERT INTO engedelyek (nev, megjegyzes, csoportid) SELECT 'GYARTAS_KIALLITAS', 'Gyártási bizonylat kiállítása', 160 WHERE NOT EXISTS (SELECT 1 FROM engedelyek WHERE nev = 'GYARTAS_KIALLITAS');
INSERT INTO engedelyek (nev, megjegyzes, csoportid) SELECT 'GYARTAS_RONTAS', 'Gyártási bizonylat rontása', 160 WHERE NOT EXISTS (SELECT 1 FROM engedelyek WHERE nev = 'GYARTAS_RONTAS');
INSERT INTO engedelyek (nev, megjegyzes, csoportid) SELECT 'GYARTAS_LISTABELEPES', 'Gyártási bizonylatok listájának megtekintése', 160 WHERE NOT EXISTS (SELECT 1 FROM engedelyek WHERE nev = 'GYARTAS_LISTABELEPES');
