-- Group 200 (contracts) and its rights.
INSERT INTO engedelycsoportok (id, megnevezes) SELECT 200, 'Szerződések' WHERE NOT EXISTS (SELECT 1 FROM engedelycsoportok WHERE id = 200);
INSERT INTO engedelyek (nev, megjegyzes, csoportid) SELECT 'SZERZ_LISTABELEPES', 'Szerződések listájának megtekintése', 200 WHERE NOT EXISTS (SELECT 1 FROM engedelyek WHERE nev = 'SZERZ_LISTABELEPES');
INSERT INTO engedelyek (nev, megjegyzes, csoportid) SELECT 'SZERZ_LISTANYOMTATAS', 'Szerződések listájának nyomtatása', 200 WHERE NOT EXISTS (SELECT 1 FROM engedelyek WHERE nev = 'SZERZ_LISTANYOMTATAS');
INSERT INTO engedelyek (nev, megjegyzes, csoportid) SELECT 'SZERZ_NYOMTATAS', 'Szerződés utólagos nyomtatása', 200 WHERE NOT EXISTS (SELECT 1 FROM engedelyek WHERE nev = 'SZERZ_NYOMTATAS');
INSERT INTO engedelyek (nev, megjegyzes, csoportid) SELECT 'SZERZ_KIALLITAS', 'Szerződés kiállítása', 200 WHERE NOT EXISTS (SELECT 1 FROM engedelyek WHERE nev = 'SZERZ_KIALLITAS');
INSERT INTO engedelyek (nev, megjegyzes, csoportid) SELECT 'SZERZ_MODOSITAS', 'Szerződés módosítása', 200 WHERE NOT EXISTS (SELECT 1 FROM engedelyek WHERE nev = 'SZERZ_MODOSITAS');
INSERT INTO engedelyek (nev, megjegyzes, csoportid) SELECT 'SZERZ_TORLES', 'Szerződés törlése', 200 WHERE NOT EXISTS (SELECT 1 FROM engedelyek WHERE nev = 'SZERZ_TORLES');
