-- SPDX-License-Identifier: LicenseRef-Corvantis
-- Starting rows of the basic code lists: movement codes, VAT rates, the base currency, payment modes,
-- warehouses, address types, price levels, invoice groups, the cash register's defaults and the
-- settings mark of the current setting keys. current_setting('cv.market') is 'hu' in the Hungarian
-- build and 'en' in any other. Every list is guarded: it is inserted only where its table is empty
-- or its code is missing, so that a second run inserts nothing.

-- Movement codes and their classes: B into stock, K out of stock, A transfer, N no stock movement.
INSERT INTO MOZGASKOD (MOZGAS, ERTEK)
SELECT v.mozgas, v.ertek
FROM (VALUES ('B', 'B'), ('Q', 'B'), ('V', 'B'), ('A', 'A'), ('S', 'K'), ('Z', 'K'), ('K', 'K'), ('D', 'N'),
             ('E', 'N'), ('Y', 'N'), ('P', 'K'), ('I', 'B')) AS v(mozgas, ertek)
WHERE NOT EXISTS (SELECT 1 FROM MOZGASKOD m WHERE m.MOZGAS = v.mozgas);

-- VAT rates: the nine base rates when the table is empty, then each further rate when its code is
-- missing (the rates of the Hungarian build, and the 18 percent rate of every build). SORSZAM is the
-- order in the lists.
INSERT INTO AFAKULCS (SORSZAM, KOD, KULCS, BETUKOD, MEGNEVEZES, REJTETT, MEGNEVEZES2, MEGNEVEZES3, MEGNEVEZES4,
                      MEGNEVEZES5, MEGNEVEZES6)
SELECT CASE current_setting('cv.market') WHEN 'hu' THEN v.sorszam_hu ELSE v.sorszam END, v.kod, v.kulcs,
       CASE WHEN v.kod = '8' AND current_setting('cv.market') = 'hu' THEN 'IMP' ELSE v.betukod END, v.megnevezes,
       CASE WHEN v.kod = '8' AND current_setting('cv.market') = 'hu' THEN 0 ELSE v.rejtett END,
       v.megnevezes, v.megnevezes, v.megnevezes, v.megnevezes, v.megnevezes
FROM (VALUES (5, 6, '4', 0, 'AM', 'Alanyi mentes', 0),
             (6, 7, '7', 7, '7%', '7%-os ÁFA', 1),
             (2, 2, '1', 25, '25%', '25%-os ÁFA', 0),
             (7, 8, '5', 0, 'TAM', 'Tárgyi adó mentes', 0),
             (3, 4, '2', 12, '12%', '12%-os ÁFA', 0),
             (4, 5, '3', 0, '0%', '0%-os ÁFA', 0),
             (8, 9, '6', 0, 'AKK', 'Áfa körön kívüli', 1),
             (9, 10, '8', 0, '', 'Import ÁFA', 1),
             (10, 11, '9', 0, 'KÜL', 'Különbözeti ÁFA', 0))
     AS v(sorszam, sorszam_hu, kod, kulcs, betukod, megnevezes, rejtett)
WHERE NOT EXISTS (SELECT 1 FROM AFAKULCS);

INSERT INTO AFAKULCS (SORSZAM, KOD, KULCS, BETUKOD, MEGNEVEZES, REJTETT, MEGNEVEZES2, MEGNEVEZES3, MEGNEVEZES4,
                      MEGNEVEZES5, MEGNEVEZES6)
SELECT CASE current_setting('cv.market') WHEN 'hu' THEN v.sorszam_hu ELSE v.sorszam END, v.kod, v.kulcs, v.betukod,
       v.megnevezes, 0, v.nevek, v.nevek, v.nevek, v.nevek, v.nevek
FROM (VALUES (false, 1, 3, '20', 18, '18%', '18%-os ÁFA', '18%-os ÁFA'),
             (true, 0, 1, '27', 27, '27%', '27%-os ÁFA', '27%-os ÁFA'),
             (true, 0, 12, '10', 15, '15%', '15%-os ÁFA', '15%-os ÁFA'),
             (true, 0, 13, '11', 5, '5%', '5%-os ÁFA', '5%-os ÁFA'),
             (true, 0, 14, '12', 0, 'EUA', 'EU adó mentes', 'EU adó mentes'),
             (true, 0, 15, '13', 20, '20%', '20%-os ÁFA', '20%-os ÁFA'),
             (true, 0, 16, '14', 0, 'HUL', 'Hulladék ÁFA', 'Hulladék ÁFA'),
             (true, 0, 17, '16', 0, 'FAD', 'Fordított adózás', 'Fordított adózás'),
             (true, 0, 18, '17', 0, 'MAA', 'Mentes az adó alól', 'Mentes az adó alól'),
             (true, 0, 19, '18', 0, 'CÁM', 'Csoportos Áfa mentes', 'Csoportos Áfa mentes'),
             (true, 0, 20, '19', 19, '19%', '19%-os ÁFA', '19%-os ÁFA'),
             (true, 0, 21, '21', 0, 'ATE', 'adómentes termékexp.', 'Adómentes termékexp.'))
     AS v(hungarian_only, sorszam, sorszam_hu, kod, kulcs, betukod, megnevezes, nevek)
WHERE (NOT v.hungarian_only OR current_setting('cv.market') = 'hu')
  AND NOT EXISTS (SELECT 1 FROM AFAKULCS a WHERE a.KOD = v.kod)
  AND (v.kod <> '20' OR NOT EXISTS (SELECT 1 FROM AFAKULCS a WHERE a.KULCS = 18));

-- The base currency, code 1.
INSERT INTO VALUTA (VALUTAKOD, VALUTANEM, ARFOLYAM, LEIRAS, KEGYSEGAR, KAFA, KNETTO, AFANELKUL, NYELV, KBRUTTO,
                    KVBRUTTO, LEIRAS2, LEIRAS3, LEIRAS4, LEIRAS5, LEIRAS6)
SELECT 1, 'Ft', 1, 'Forint', 0, 0, 0, 0, 0, 0, 0, 'Forint', 'Forint', 'Forint', 'Forint', 'Forint'
WHERE NOT EXISTS (SELECT 1 FROM VALUTA);
SELECT setval(pg_get_serial_sequence('valuta', 'valutakod'), max(VALUTAKOD)) FROM VALUTA HAVING count(*) > 0;

-- The code lists below hold the rows of both markets; each run takes those of its own. The second
-- and third names are languages 2 (English) and 3 (German); languages 4 to 6 repeat the first name.

-- Payment modes: cash (settled at once, recorded in the petty-cash program) and the usual others.
INSERT INTO FIZMOD (KOD, SZOVEG1, SZOVEG2, SZOVEG3, SZOVEG4, SZOVEG5, SZOVEG6, ESED, HAZIKI, HAZIBE,
                    KIEGYENLITHETO, KEREKIT05)
SELECT v.kod, v.nev, v.nev2, v.nev3, v.nev, v.nev, v.nev, v.esed, v.hazi, v.hazi, v.kiegyenlitheto, 0
FROM (VALUES ('hu', 1, 'Készpénz', 'Cash', 'Barzahlung', 0, 1, 1),
             ('hu', 2, 'Átutalás', 'Bank transfer', 'Überweisung', 8, 0, 0),
             ('hu', 3, 'Utánvét', 'On delivery', 'Nachnahme', 0, 0, 0),
             ('hu', 4, 'Bankkártya', 'Credit card', 'Kreditkarte', 0, 0, 0),
             ('en', 1, 'Cash', 'Cash', 'Barzahlung', 0, 1, 1),
             ('en', 2, 'Bank transfer', 'Bank transfer', 'Überweisung', 8, 0, 0),
             ('en', 3, 'On delivery', 'On delivery', 'Nachnahme', 0, 0, 0),
             ('en', 4, 'Credit card', 'Credit card', 'Kreditkarte', 0, 0, 0))
     AS v(market, kod, nev, nev2, nev3, esed, hazi, kiegyenlitheto)
WHERE v.market = current_setting('cv.market') AND NOT EXISTS (SELECT 1 FROM FIZMOD);

-- Warehouses.
INSERT INTO RAKTAR (KOD, MEGNEVEZES, MEGNEVEZES2, MEGNEVEZES3, MEGNEVEZES4, MEGNEVEZES5, MEGNEVEZES6, AKTIV)
SELECT v.kod, v.nev, v.nev2, v.nev3, v.nev, v.nev, v.nev, 0
FROM (VALUES ('hu', 1, 'Alap raktár', 'Base warehouse', 'Zentrallager'),
             ('hu', 2, 'Külső raktár', 'Other warehouse', 'Lager'),
             ('en', 1, 'Base warehouse', 'Base warehouse', 'Zentrallager'),
             ('en', 2, 'Other warehouse', 'Other warehouse', 'Lager'))
     AS v(market, kod, nev, nev2, nev3)
WHERE v.market = current_setting('cv.market') AND NOT EXISTS (SELECT 1 FROM RAKTAR);

-- Address types; the names are blank-padded to the column's 30 characters.
INSERT INTO UCIMKOD (KOD, MEGNEVEZES, MEGNEVEZES2, MEGNEVEZES3, MEGNEVEZES4, MEGNEVEZES5, MEGNEVEZES6)
SELECT v.kod, rpad(v.nev, 30), rpad(v.nev2, 30), rpad(v.nev3, 30), rpad(v.nev, 30), rpad(v.nev, 30), rpad(v.nev, 30)
FROM (VALUES ('hu', 1, 'Számlázási cím', 'Invoice address', 'Rechnungsadresse'),
             ('hu', 2, 'Szállítási cím', 'Address of delivery', 'Lieferungsadresse'),
             ('hu', 3, 'Postázási cím', 'Postal address', 'Adresse'),
             ('en', 1, 'Invoice address', 'Invoice address', 'Rechnungsadresse'),
             ('en', 2, 'Address of delivery', 'Address of delivery', 'Lieferungsadresse'),
             ('en', 3, 'Postal address', 'Postal address', 'Adresse'))
     AS v(market, kod, nev, nev2, nev3)
WHERE v.market = current_setting('cv.market') AND NOT EXISTS (SELECT 1 FROM UCIMKOD);

-- The four price levels, in row order.
INSERT INTO ARSZORZO (NEV, SZAZALEK, NEV2, NEV3, NEV4, NEV5, NEV6)
SELECT v.nev, v.szazalek, v.nev2, v.nev3, v.nev, v.nev, v.nev
FROM (VALUES ('hu', 100, 'Normál eladási ár', 'Normal sales price', 'Normaler Verkaufspreis'),
             ('hu', 90, '10%-os kedvezmény', '10% discount', 'Rabatt 10%'),
             ('hu', 80, '20%-os kedvezmény', '20% discount', 'Rabatt 20%'),
             ('hu', 70, '30%-os kedvezmény', '30% discount', 'Rabatt 30%'),
             ('en', 100, 'Normal sales price', 'Normal sales price', 'Normaler Verkaufspreis'),
             ('en', 90, '10% discount', '10% discount', 'Rabatt 10%'),
             ('en', 80, '20% discount', '20% discount', 'Rabatt 20%'),
             ('en', 70, '30% discount', '30% discount', 'Rabatt 30%'))
     AS v(market, szazalek, nev, nev2, nev3)
WHERE v.market = current_setting('cv.market') AND NOT EXISTS (SELECT 1 FROM ARSZORZO)
ORDER BY v.szazalek DESC;

-- Groups of outgoing invoices.
INSERT INTO KSZCSOP (CSOPORT, KOD, MEGNEVEZES, MEGNEVEZES2, MEGNEVEZES3, MEGNEVEZES4, MEGNEVEZES5, MEGNEVEZES6)
SELECT 0, v.kod, v.nev, v.nev2, v.nev3, v.nev, v.nev, v.nev
FROM (VALUES ('hu', 1, 'Értékesítés', 'Sales', 'Verkauf'),
             ('hu', 2, 'Oktatás', 'Education', 'Schulung'),
             ('en', 1, 'Sales', 'Sales', 'Verkauf'),
             ('en', 2, 'Education', 'Education', 'Schulung'))
     AS v(market, kod, nev, nev2, nev3)
WHERE v.market = current_setting('cv.market') AND NOT EXISTS (SELECT 1 FROM KSZCSOP);

-- The cash register's defaults: the main till, the main cashier and five item collectors.
INSERT INTO PENZTARGEP_KASSZA (MEGNEVEZES, OSSZEG, LEZARVA, MEGNEVEZES2, MEGNEVEZES3, MEGNEVEZES4, MEGNEVEZES5,
                               MEGNEVEZES6)
SELECT 'Főpénztár', 0, 0, 'Főpénztár', 'Főpénztár', 'Főpénztár', 'Főpénztár', 'Főpénztár'
WHERE NOT EXISTS (SELECT 1 FROM PENZTARGEP_KASSZA);
INSERT INTO PENZTARGEP_PENZTAROS (NEV, LATHATO)
SELECT 'Főpénztáros', 1
WHERE NOT EXISTS (SELECT 1 FROM PENZTARGEP_PENZTAROS);
INSERT INTO PENZTARGEP_TETELGYUJTO (MEGNEVEZES, LATHATO, AFAKULCS, MEGNEVEZES2, MEGNEVEZES3, MEGNEVEZES4,
                                    MEGNEVEZES5, MEGNEVEZES6)
SELECT v.nev, 1, v.afakulcs, v.nev, v.nev, v.nev, v.nev, v.nev
FROM (VALUES (1, '5%-os ÁFA gyűjtő', '11'), (2, '0%-os ÁFA gyűjtő', '3'), (3, '20%-os ÁFA gyűjtő', '13'),
             (4, '0%-os ÁFA gyűjtő', '3'), (5, 'TAM ÁFA gyűjtő', '5'))
     AS v(sor, nev, afakulcs)
WHERE NOT EXISTS (SELECT 1 FROM PENZTARGEP_TETELGYUJTO)
ORDER BY v.sor;

-- The cash register's payment modes mapped to the program's cash payment (FIZMOD 1).
INSERT INTO PENZTARGEP_FIZMOD (PGEPKOD, MEGNEVEZES, FIZETESIMOD, MEGNEVEZES2, MEGNEVEZES3, MEGNEVEZES4,
                               MEGNEVEZES5, MEGNEVEZES6)
SELECT v.kod, v.nev, 1, v.nev, v.nev, v.nev, v.nev, v.nev
FROM (VALUES (48, 'Készpénz'), (49, 'Csekk'), (50, 'Hitel 1'), (51, 'Hitel 2'), (52, 'Hitel 3'), (53, 'Hitel 4'),
             (54, 'Hitel 5'), (55, 'Hitel 6'), (56, 'Hitel 7'), (57, 'Hitel 8')) AS v(kod, nev)
WHERE NOT EXISTS (SELECT 1 FROM PENZTARGEP_FIZMOD);

-- The settings of this schema are under their current keys already.
INSERT INTO BEALLIT (CIM, ERTEK)
SELECT 'Beallitasok Frissitve', '1'
WHERE NOT EXISTS (SELECT 1 FROM BEALLIT WHERE lower(CIM) = lower('Beallitasok Frissitve'));
