-- Group 100 (incoming invoices) and its rights, with the purchase-list rights of group 70.
INSERT INTO engedelycsoportok (id, megnevezes) SELECT 100, 'Bejövő számla' WHERE NOT EXISTS (SELECT 1 FROM engedelycsoportok WHERE id = 100);
INSERT INTO engedelyek (nev, megjegyzes, csoportid) SELECT 'BTERMEKENKENTIE_BELEPES', 'Termékenkénti vásárlások listájának megtekintése', 70 WHERE NOT EXISTS (SELECT 1 FROM engedelyek WHERE nev = 'BTERMEKENKENTIE_BELEPES');
INSERT INTO engedelyek (nev, megjegyzes, csoportid) SELECT 'BTERMEKENKENTIE_LISTANYOMTATAS', 'Termékenkénti vásárlások listájának nyomtatása', 70 WHERE NOT EXISTS (SELECT 1 FROM engedelyek WHERE nev = 'BTERMEKENKENTIE_LISTANYOMTATAS');
INSERT INTO engedelyek (nev, megjegyzes, csoportid) SELECT 'BTERMEKENKENTIE_SZAMLALISTA', 'Termékenkénti vásárlások-lista számláinak megtekintése', 70 WHERE NOT EXISTS (SELECT 1 FROM engedelyek WHERE nev = 'BTERMEKENKENTIE_SZAMLALISTA');
INSERT INTO engedelyek (nev, megjegyzes, csoportid) SELECT 'BVEVOFORGALOM_BELEPES', 'Szállítóforgalom-lista megtekintése', 70 WHERE NOT EXISTS (SELECT 1 FROM engedelyek WHERE nev = 'BVEVOFORGALOM_BELEPES');
INSERT INTO engedelyek (nev, megjegyzes, csoportid) SELECT 'BVEVOFORGALOM_NYOMTATAS', 'Szállítóforgalom-lista nyomtatása', 70 WHERE NOT EXISTS (SELECT 1 FROM engedelyek WHERE nev = 'BVEVOFORGALOM_NYOMTATAS');
INSERT INTO engedelyek (nev, megjegyzes, csoportid) SELECT 'BSZAMLA_RONTAS', 'Számla rontása', 100 WHERE NOT EXISTS (SELECT 1 FROM engedelyek WHERE nev = 'BSZAMLA_RONTAS');
INSERT INTO engedelyek (nev, megjegyzes, csoportid) SELECT 'BSZAMLA_LISTABELEPES', 'Számlák listájának megtekintése', 100 WHERE NOT EXISTS (SELECT 1 FROM engedelyek WHERE nev = 'BSZAMLA_LISTABELEPES');
INSERT INTO engedelyek (nev, megjegyzes, csoportid) SELECT 'BSZAMLA_KIEGYENLITES', 'Számla kiegyenlítése', 100 WHERE NOT EXISTS (SELECT 1 FROM engedelyek WHERE nev = 'BSZAMLA_KIEGYENLITES');
INSERT INTO engedelyek (nev, megjegyzes, csoportid) SELECT 'BSZAMLA_KIEGYENLITESKEZELES', 'Számlák kiegyenlítésének kezelése', 100 WHERE NOT EXISTS (SELECT 1 FROM engedelyek WHERE nev = 'BSZAMLA_KIEGYENLITESKEZELES');
INSERT INTO engedelyek (nev, megjegyzes, csoportid) SELECT 'BSZAMLA_KIALLITAS', 'Számla kiállítása', 100 WHERE NOT EXISTS (SELECT 1 FROM engedelyek WHERE nev = 'BSZAMLA_KIALLITAS');
INSERT INTO engedelyek (nev, megjegyzes, csoportid) SELECT 'BSZAMLA_KIVETIT', 'Számla megtekintése', 100 WHERE NOT EXISTS (SELECT 1 FROM engedelyek WHERE nev = 'BSZAMLA_KIVETIT');
INSERT INTO engedelyek (nev, megjegyzes, csoportid) SELECT 'BSZAMLACSOPORT_MODOSITAS', 'Utólagos számlacsoport-módosítás', 100 WHERE NOT EXISTS (SELECT 1 FROM engedelyek WHERE nev = 'BSZAMLACSOPORT_MODOSITAS');
INSERT INTO engedelyek (nev, megjegyzes, csoportid) SELECT 'BSZAMLA_LISTANYOMTATAS', 'Számlák listájának nyomtatása', 100 WHERE NOT EXISTS (SELECT 1 FROM engedelyek WHERE nev = 'BSZAMLA_LISTANYOMTATAS');
