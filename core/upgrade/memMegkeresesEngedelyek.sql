-- Group 190 (inquiries) and its rights.
INSERT INTO engedelycsoportok (id, megnevezes) SELECT 190, 'Megkeresések' WHERE NOT EXISTS (SELECT 1 FROM engedelycsoportok WHERE id = 190);
INSERT INTO engedelyek (nev, megjegyzes, csoportid) SELECT 'KAPCSOLATTARTONKENTIMEGKER_LISTABELEPES', 'Kapcsolattartónkénti megkeresések listájának megtekintése', 190 WHERE NOT EXISTS (SELECT 1 FROM engedelyek WHERE nev = 'KAPCSOLATTARTONKENTIMEGKER_LISTABELEPES');
INSERT INTO engedelyek (nev, megjegyzes, csoportid) SELECT 'KAPCSOLATTARTONKENTIMEGKER_LISTANYOMTATAS', 'Kapcsolattartónkénti megkeresések listájának nyomtatása', 190 WHERE NOT EXISTS (SELECT 1 FROM engedelyek WHERE nev = 'KAPCSOLATTARTONKENTIMEGKER_LISTANYOMTATAS');
INSERT INTO engedelyek (nev, megjegyzes, csoportid) SELECT 'MEGKER_LISTABELEPES', 'Megkeresések listájának megtekintése', 190 WHERE NOT EXISTS (SELECT 1 FROM engedelyek WHERE nev = 'MEGKER_LISTABELEPES');
INSERT INTO engedelyek (nev, megjegyzes, csoportid) SELECT 'MEGKER_LISTANYOMTATAS', 'Megkeresések listájának nyomtatása', 190 WHERE NOT EXISTS (SELECT 1 FROM engedelyek WHERE nev = 'MEGKER_LISTANYOMTATAS');
INSERT INTO engedelyek (nev, megjegyzes, csoportid) SELECT 'MEGKER_NYOMTATAS', 'Megkeresés utólagos nyomtatása', 190 WHERE NOT EXISTS (SELECT 1 FROM engedelyek WHERE nev = 'MEGKER_NYOMTATAS');
INSERT INTO engedelyek (nev, megjegyzes, csoportid) SELECT 'MEGKER_KIALLITAS', 'Megkeresés kiállítása', 190 WHERE NOT EXISTS (SELECT 1 FROM engedelyek WHERE nev = 'MEGKER_KIALLITAS');
INSERT INTO engedelyek (nev, megjegyzes, csoportid) SELECT 'MEGKER_MODOSITAS', 'Megkeresés módosítása', 190 WHERE NOT EXISTS (SELECT 1 FROM engedelyek WHERE nev = 'MEGKER_MODOSITAS');
INSERT INTO engedelyek (nev, megjegyzes, csoportid) SELECT 'MEGKER_TORLES', 'Megkeresés törlése', 190 WHERE NOT EXISTS (SELECT 1 FROM engedelyek WHERE nev = 'MEGKER_TORLES');
