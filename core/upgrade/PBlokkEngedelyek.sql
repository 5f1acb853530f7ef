-- Group 150 (cash-register receipts) and its rights, with the receipt list of group 70.
INSERT INTO engedelycsoportok (id, megnevezes) SELECT 150, 'Pénztárgépes nyugta' WHERE NOT EXISTS (SELECT 1 FROM engedelycsoportok WHERE id = 150);
INSERT INTO engedelyek (nev, megjegyzes, csoportid) SELECT 'TERMEKENKENTIE_PBLOKKLISTA', 'Termékenkénti eladások-lista nyugtáinak megtekintése', 70 WHERE NOT EXISTS (SELECT 1 FROM engedelyek WHERE nev = 'TERMEKENKENTIE_PBLOKKLISTA');
INSERT INTO engedelyek (nev, megjegyzes, csoportid) SELECT 'PBLOKK_BLOKKKIALLIT', 'Nyugta kiállítása', 150 WHERE NOT EXISTS (SELECT 1 FROM engedelyek WHERE nev = 'PBLOKK_BLOKKKIALLIT');
INSERT INTO engedelyek (nev, megjegyzes, csoportid) SELECT 'PBLOKK_SZAMLAZAS', 'Nyugta kiszámlázása', 150 WHERE NOT EXISTS (SELECT 1 FROM engedelyek WHERE nev = 'PBLOKK_SZAMLAZAS');
INSERT INTO engedelyek (nev, megjegyzes, csoportid) SELECT 'PBLOKK_KIVETIT', 'Nyugta kivetítése', 150 WHERE NOT EXISTS (SELECT 1 FROM engedelyek WHERE nev = 'PBLOKK_KIVETIT');
INSERT INTO engedelyek (nev, megjegyzes, csoportid) SELECT 'PBLOKK_LISTABELEPES', 'Nyugták listájának megtekintése', 150 WHERE NOT EXISTS (SELECT 1 FROM engedelyek WHERE nev = 'PBLOKK_LISTABELEPES');
INSERT INTO engedelyek (nev, megjegyzes, csoportid) SELECT 'PBLOKK_LISTANYOMTATAS', 'Nyugták listájának nyomtatása', 150 WHERE NOT EXISTS (SELECT 1 FROM engedelyek WHERE nev = 'PBLOKK_LISTANYOMTATAS');
INSERT INTO engedelyek (nev, megjegyzes, csoportid) SELECT 'PBLOKK_RONTAS', 'Nyugta rontása', 150 WHERE NOT EXISTS (SELECT 1 FROM engedelyek WHERE nev = 'PBLOKK_RONTAS');
