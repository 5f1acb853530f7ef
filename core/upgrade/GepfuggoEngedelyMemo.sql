-- The computer-dependent settings and ledger-posting rights of group 80.
INSERT INTO engedelyek (nev, megjegyzes, csoportid) SELECT 'BEALLITAS_GEPFUGGO', 'Gépfüggő beállítások kezelése', 80 WHERE NOT EXISTS (SELECT 1 FROM engedelyek WHERE nev = 'BEALLITAS_GEPFUGGO');
INSERT INTO engedelyek (nev, megjegyzes, csoportid) SELECT 'KAPCSOLAT_FELADASFOKONYVNEK', 'Feladás a Főkönyvnek kezelése', 80 WHERE NOT EXISTS (SELECT 1 FROM engedelyek WHERE nev = 'KAPCSOLAT_FELADASFOKONYVNEK');
