-- The nine standard VAT rates (SORSZAM, KOD, KULCS, BETUKOD, MEGNEVEZES, REJTETT); a code the table
-- already holds keeps its row.
INSERT INTO afakulcs (sorszam, kod, kulcs, betukod, megnevezes, rejtett)
SELECT v.sorszam, v.kod, v.kulcs, v.betukod, v.megnevezes, v.rejtett
FROM (VALUES (4, '4', 0, 'AM', 'Alanyi mentes', 0),
             (5, '7', 7, '7%', '7%-os ÁFA', 1),
             (1, '1', 25, '25%', '25%-os ÁFA', 0),
             (6, '5', 0, 'TAM', 'Tárgyi adó mentes', 0),
             (2, '2', 12, '12%', '12%-os ÁFA', 0),
             (3, '3', 0, '0%', '0%-os ÁFA', 0),
             (7, '6', 0, 'AKK', 'Áfa körön kívüli', 1),
             (8, '8', 0, '', 'Import ÁFA', 1),
             (9, '9', 0, 'KÜL', 'Különbözeti ÁFA', 0)) AS v (sorszam, kod, kulcs, betukod, megnevezes, rejtett)
WHERE NOT EXISTS (SELECT 1 FROM afakulcs a WHERE a.kod = v.kod);
