-- The per-product summary rights of group 70, each when missing.
INSERT INTO engedelyek (nev, megjegyzes, csoportid) SELECT 'TERMEKENKENTOSSZESITO_LISTABELEPES', 'Termékenkénti összesítő lekérdezés megtekintése', 70 WHERE NOT EXISTS (SELECT 1 FROM engedelyek WHERE nev = 'TERMEKENKENTOSSZESITO_LISTABELEPES');
INSERT INTO engedelyek (nev, megjegyzes, csoportid) SELECT 'TERMEKENKENTOSSZESITO_LISTANYOMTATAS', 'Termékenkénti összesítő listájának nyomtatása', 70 WHERE NOT EXISTS (SELECT 1 FROM engedelyek WHERE nev = 'TERMEKENKENTOSSZESITO_LISTANYOMTATAS');
