-- Group 210 (ledger account numbers) and its rights.
INSERT INTO engedelycsoportok (id, megnevezes) SELECT 210, 'Főkönyvi számok' WHERE NOT EXISTS (SELECT 1 FROM engedelycsoportok WHERE id = 210);
INSERT INTO engedelyek (nev, megjegyzes, csoportid) SELECT 'FOKONYV_SZAMOK_LISTABELEPES', 'Főkönyvi számok megtekintése', 210 WHERE NOT EXISTS (SELECT 1 FROM engedelyek WHERE nev = 'FOKONYV_SZAMOK_LISTABELEPES');
INSERT INTO engedelyek (nev, megjegyzes, csoportid) SELECT 'FOKONYV_SZAMOK_LISTANYOMTATAS', 'Főkönyvi számok listájának nyomtatása', 210 WHERE NOT EXISTS (SELECT 1 FROM engedelyek WHERE nev = 'FOKONYV_SZAMOK_LISTANYOMTATAS');
INSERT INTO engedelyek (nev, megjegyzes, csoportid) SELECT 'FOKONYV_SZAMOK_KIALLITAS', 'Főkönyvi szám készítése', 210 WHERE NOT EXISTS (SELECT 1 FROM engedelyek WHERE nev = 'FOKONYV_SZAMOK_KIALLITAS');
INSERT INTO engedelyek (nev, megjegyzes, csoportid) SELECT 'FOKONYV_SZAMOK_MODOSITAS', 'Főkönyvi szám módosítása', 210 WHERE NOT EXISTS (SELECT 1 FROM engedelyek WHERE nev = 'FOKONYV_SZAMOK_MODOSITAS');
INSERT INTO engedelyek (nev, megjegyzes, csoportid) SELECT 'FOKONYV_SZAMOK_TORLES', 'Főkönyvi szám törlése', 210 WHERE NOT EXISTS (SELECT 1 FROM engedelyek WHERE nev = 'FOKONYV_SZAMOK_TORLES');
INSERT INTO engedelyek (nev, megjegyzes, csoportid) SELECT 'FOKONYV_SZAMOK_IMPORTALAS', 'Főkönyvi számok importálása', 210 WHERE NOT EXISTS (SELECT 1 FROM engedelyek WHERE nev = 'FOKONYV_SZAMOK_IMPORTALAS');
