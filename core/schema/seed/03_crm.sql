-- SPDX-License-Identifier: LicenseRef-Corvantis
-- The CRM code lists: the document kinds an inquiry can link to, channels, directions, statuses,
-- legal forms (Hungarian build only) and results. The Hungarian build fills the Hungarian lists with
-- their English and German names in languages 2 and 3, any other build the English lists. Existing
-- rows keep the names the users gave them.

-- Document kinds, when the table is empty; SORSZAM numbers them in this order.
INSERT INTO CRM_BIZONYLATTIPUS (MOZGAS, MEGNEVEZES, REJTETT, MEGNEVEZES2, MEGNEVEZES3, MEGNEVEZES4, MEGNEVEZES5,
                                MEGNEVEZES6)
SELECT v.mozgas, n.nev, v.rejtett, n.nev2, n.nev3, n.nev, n.nev, n.nev
FROM (VALUES (1, 'B', 'Bevét', 'Enter product', 'Zugang', 'Enter product', 1),
             (2, 'Q', 'Készletmozgásos bejövő számla', 'Vendor invoice with stock movement',
              'Eingangsrechnung mit Lagerbewegung', 'Vendor invoice with stock movement', 1),
             (3, 'V', 'Szállítólevél visszavét', 'Delivery note withdrawal', 'Lieferscheinrücknahme',
              'Delivery note withdrawal', 1),
             (4, 'A', 'Átadás', 'Transfer', 'Übergabe', 'Transfer product', 1),
             (5, 'S', 'Számla', 'Invoice', 'Rechnung', 'Invoice', 0),
             (6, 'Z', 'Szállítólevél', 'Delivery note', 'Lieferschein', 'Delivery note', 0),
             (7, 'K', 'Kivét', 'Picking', 'Abgang', 'Check out product', 1),
             (8, 'D', 'Készletmozgás nélküli bejövő számla', 'Vendor invoice without stock movement',
              'Eingangsrechnung ohne Lagerbewegung', 'Vendor invoice without stock movement', 1),
             (9, 'E', 'Készletmozgás nélküli kéziszámla', 'Manual invoice without stock movement',
              'Manuelle Rechnung ohne Lagerbewegung', 'Manual invoice without stock movement', 1),
             (10, 'Y', 'Készletmozgás nélküli szállítólevél', 'Delivery note without stock movement',
              'Lieferschein ohne Lagerbewegung', 'Delivery note without stock movement', 1),
             (11, 'P', 'Pénztárgépes nyugta', 'Cash receipt', 'Kassenbeleg', 'Cash receipt', 0),
             (12, 'R', 'Visszaigazolás', 'Confirmation', 'Bestätigung', 'Confirmation', 0),
             (13, 'M', 'Megrendelés', 'Order', 'Auftrag', 'Order', 1),
             (14, 'J', 'Árajánlat', 'Quotation', 'Angebot', 'Price quotation', 0),
             (15, 'I', 'Pénztárgépes nyugta visszavét', 'Cash receipt withdrawal', 'Kassenbelegrücknahme',
              'Cash receipt withdrawal', 1))
     AS v(sor, mozgas, hu, hu2, hu3, en, rejtett)
CROSS JOIN LATERAL (SELECT CASE current_setting('cv.market') WHEN 'hu' THEN v.hu ELSE v.en END AS nev,
                           CASE current_setting('cv.market') WHEN 'hu' THEN v.hu2 ELSE v.en END AS nev2,
                           CASE current_setting('cv.market') WHEN 'hu' THEN v.hu3 ELSE v.en END AS nev3) AS n
WHERE NOT EXISTS (SELECT 1 FROM CRM_BIZONYLATTIPUS)
ORDER BY v.sor;

-- The contract and inquiry kinds, each when missing.
INSERT INTO CRM_BIZONYLATTIPUS (MOZGAS, MEGNEVEZES, REJTETT, MEGNEVEZES2, MEGNEVEZES3, MEGNEVEZES4, MEGNEVEZES5,
                                MEGNEVEZES6)
SELECT v.mozgas, n.nev, 0, n.nev2, n.nev3, n.nev, n.nev, n.nev
FROM (VALUES (1, 'C', 'Szerződés', 'Contract', 'Vertrag', 'Contract'),
             (2, 'F', 'Megkeresés', 'Task', 'Anfrage', 'Request'))
     AS v(sor, mozgas, hu, hu2, hu3, en)
CROSS JOIN LATERAL (SELECT CASE current_setting('cv.market') WHEN 'hu' THEN v.hu ELSE v.en END AS nev,
                           CASE current_setting('cv.market') WHEN 'hu' THEN v.hu2 ELSE v.en END AS nev2,
                           CASE current_setting('cv.market') WHEN 'hu' THEN v.hu3 ELSE v.en END AS nev3) AS n
WHERE NOT EXISTS (SELECT 1 FROM CRM_BIZONYLATTIPUS b WHERE b.MOZGAS = v.mozgas)
ORDER BY v.sor;

-- Channels of inquiries.
INSERT INTO CRM_KOZEG (KOD, MEGNEVEZES, MEGNEVEZES2, MEGNEVEZES3, MEGNEVEZES4, MEGNEVEZES5, MEGNEVEZES6)
SELECT v.kod, v.nev, v.nev2, v.nev3, v.nev, v.nev, v.nev
FROM (VALUES ('hu', 1, 'Telefon', 'Phone', 'Telefon'), ('hu', 2, 'E-mail', 'E-mail', 'E-mail'),
             ('hu', 3, 'Levél', 'Letter', 'Brief'), ('hu', 4, 'Telefax', 'Telefax', 'Telefax'),
             ('hu', 5, 'Személyes', 'Private', 'Privat'),
             ('en', 1, 'Phone', 'Phone', 'Phone'), ('en', 2, 'E-mail', 'E-mail', 'E-mail'),
             ('en', 3, 'Letter', 'Letter', 'Letter'), ('en', 4, 'Telefax', 'Telefax', 'Telefax'),
             ('en', 5, 'Personal', 'Personal', 'Personal'))
     AS v(market, kod, nev, nev2, nev3)
WHERE v.market = current_setting('cv.market')
ON CONFLICT (KOD) DO NOTHING;

-- Directions of inquiries.
INSERT INTO CRM_IRANY (KOD, MEGNEVEZES, MEGNEVEZES2, MEGNEVEZES3, MEGNEVEZES4, MEGNEVEZES5, MEGNEVEZES6)
SELECT v.kod, v.nev, v.nev2, v.nev3, v.nev, v.nev, v.nev
FROM (VALUES ('hu', 1, 'Kimenő', 'Outgoing', 'Ausgehend'), ('hu', 2, 'Bejövő', 'Incoming', 'Eingehend'),
             ('en', 1, 'Out', 'Out', 'Out'), ('en', 2, 'In', 'In', 'In'))
     AS v(market, kod, nev, nev2, nev3)
WHERE v.market = current_setting('cv.market')
ON CONFLICT (KOD) DO NOTHING;

-- Statuses of inquiries.
INSERT INTO CRM_STATUSZ (KOD, MEGNEVEZES, MEGNEVEZES2, MEGNEVEZES3, MEGNEVEZES4, MEGNEVEZES5, MEGNEVEZES6)
SELECT v.kod, v.nev, v.nev2, v.nev3, v.nev, v.nev, v.nev
FROM (VALUES ('hu', 1, 'Folyamatban', 'In progress', 'In Bearbeitung'),
             ('hu', 2, 'Nem kezdődött el', 'Not started', 'Nicht begonnen'),
             ('hu', 3, 'Kész', 'Completed', 'Erledigt'),
             ('hu', 4, 'Valaki másra vár', 'Waiting on someone else', 'Warten auf jemand anderen'),
             ('hu', 5, 'Elhalasztva', 'Deferred', 'Zurückgestellt'),
             ('en', 1, 'Ongoing', 'Ongoing', 'Ongoing'), ('en', 2, 'Not started yet', 'Not started yet', 'Not started yet'),
             ('en', 3, 'Closed', 'Closed', 'Closed'), ('en', 4, 'Pending', 'Pending', 'Pending'),
             ('en', 5, 'Postponed', 'Postponed', 'Postponed'))
     AS v(market, kod, nev, nev2, nev3)
WHERE v.market = current_setting('cv.market')
ON CONFLICT (KOD) DO NOTHING;

-- Legal forms of companies (Hungarian build only).
INSERT INTO CRM_CEGFORMA (KOD, MEGNEVEZES, MEGNEVEZES2, MEGNEVEZES3, MEGNEVEZES4, MEGNEVEZES5, MEGNEVEZES6)
SELECT v.kod, v.nev, v.nev, v.nev, v.nev, v.nev, v.nev
FROM (VALUES (1, 'Kft'), (2, 'Bt'), (3, 'Egyéni vállalkozó'), (4, 'Rt'), (5, 'KKt')) AS v(kod, nev)
WHERE current_setting('cv.market') = 'hu'
ON CONFLICT (KOD) DO NOTHING;

-- Results of inquiries.
INSERT INTO CRM_MEGKERESES_EREDMENY (KOD, MEGNEVEZES, MEGNEVEZES2, MEGNEVEZES3, MEGNEVEZES4, MEGNEVEZES5,
                                     MEGNEVEZES6)
SELECT v.kod, v.nev, v.nev2, v.nev3, v.nev, v.nev, v.nev
FROM (VALUES ('hu', 1, 'Sikeres', 'Successful', 'Erfolgreich'), ('hu', 2, 'Sikertelen', 'Unsuccessful', 'Erfolglos'),
             ('hu', 3, 'Nincs', 'None', 'Kein'),
             ('en', 1, 'Successful', 'Successful', 'Successful'), ('en', 2, 'Unsuccessful', 'Unsuccessful', 'Unsuccessful'),
             ('en', 3, 'None', 'None', 'None'))
     AS v(market, kod, nev, nev2, nev3)
WHERE v.market = current_setting('cv.market')
ON CONFLICT (KOD) DO NOTHING;
