-- SPDX-License-Identifier: LicenseRef-Corvantis
-- The English and German names (languages 2 and 3) of the seeded VAT rates and of the cash register's
-- till, item collectors and payment modes, which the first lists gave in Hungarian only. A name is
-- replaced only while it is still the Hungarian one it was seeded with; a name the office has changed
-- stays. Outside the Hungarian build the first name (and languages 4 to 6, which repeat it) becomes the
-- English one too. A second run changes nothing.

UPDATE AFAKULCS a
SET MEGNEVEZES = CASE WHEN current_setting('cv.market') <> 'hu' AND lower(rtrim(a.MEGNEVEZES)) = lower(v.nev)
                      THEN v.nev2 ELSE a.MEGNEVEZES END,
    MEGNEVEZES2 = CASE WHEN lower(rtrim(a.MEGNEVEZES2)) = lower(v.nev) THEN v.nev2 ELSE a.MEGNEVEZES2 END,
    MEGNEVEZES3 = CASE WHEN lower(rtrim(a.MEGNEVEZES3)) = lower(v.nev) THEN v.nev3 ELSE a.MEGNEVEZES3 END,
    MEGNEVEZES4 = CASE WHEN current_setting('cv.market') <> 'hu' AND lower(rtrim(a.MEGNEVEZES4)) = lower(v.nev)
                       THEN v.nev2 ELSE a.MEGNEVEZES4 END,
    MEGNEVEZES5 = CASE WHEN current_setting('cv.market') <> 'hu' AND lower(rtrim(a.MEGNEVEZES5)) = lower(v.nev)
                       THEN v.nev2 ELSE a.MEGNEVEZES5 END,
    MEGNEVEZES6 = CASE WHEN current_setting('cv.market') <> 'hu' AND lower(rtrim(a.MEGNEVEZES6)) = lower(v.nev)
                       THEN v.nev2 ELSE a.MEGNEVEZES6 END
FROM (VALUES ('1', '25%-os ÁFA', '25% VAT', '25% MwSt.'),
             ('2', '12%-os ÁFA', '12% VAT', '12% MwSt.'),
             ('3', '0%-os ÁFA', '0% VAT', '0% MwSt.'),
             ('4', 'Alanyi mentes', 'Exempt (small firm)', 'Kleinunternehmer'),
             ('5', 'Tárgyi adó mentes', 'VAT exempt', 'Steuerfrei'),
             ('6', 'Áfa körön kívüli', 'Outside VAT scope', 'Nicht steuerbar'),
             ('7', '7%-os ÁFA', '7% VAT', '7% MwSt.'),
             ('8', 'Import ÁFA', 'Import VAT', 'Einfuhrumsatzsteuer'),
             ('9', 'Különbözeti ÁFA', 'Margin scheme VAT', 'Differenzbesteuerung'),
             ('10', '15%-os ÁFA', '15% VAT', '15% MwSt.'),
             ('11', '5%-os ÁFA', '5% VAT', '5% MwSt.'),
             ('12', 'EU adó mentes', 'EU tax exempt', 'EU-steuerfrei'),
             ('13', '20%-os ÁFA', '20% VAT', '20% MwSt.'),
             ('14', 'Hulladék ÁFA', 'Waste VAT', 'Abfall-MwSt.'),
             ('16', 'Fordított adózás', 'Reverse charge', 'Steuerschuldumkehr'),
             ('17', 'Mentes az adó alól', 'Exempt from tax', 'Von Steuer befreit'),
             ('18', 'Csoportos Áfa mentes', 'VAT group exempt', 'Organschaft befreit'),
             ('19', '19%-os ÁFA', '19% VAT', '19% MwSt.'),
             ('20', '18%-os ÁFA', '18% VAT', '18% MwSt.'),
             ('21', 'Adómentes termékexp.', 'Tax-free export', 'Steuerfreie Ausfuhr'),
             ('27', '27%-os ÁFA', '27% VAT', '27% MwSt.'))
     AS v(kod, nev, nev2, nev3)
WHERE a.KOD = v.kod
  AND lower(v.nev) IN (lower(rtrim(a.MEGNEVEZES)), lower(rtrim(a.MEGNEVEZES2)), lower(rtrim(a.MEGNEVEZES3)));

UPDATE PENZTARGEP_KASSZA k
SET MEGNEVEZES = CASE WHEN current_setting('cv.market') <> 'hu' AND rtrim(k.MEGNEVEZES) = 'Főpénztár'
                      THEN 'Main till' ELSE k.MEGNEVEZES END,
    MEGNEVEZES2 = CASE WHEN rtrim(k.MEGNEVEZES2) = 'Főpénztár' THEN 'Main till' ELSE k.MEGNEVEZES2 END,
    MEGNEVEZES3 = CASE WHEN rtrim(k.MEGNEVEZES3) = 'Főpénztár' THEN 'Hauptkasse' ELSE k.MEGNEVEZES3 END
WHERE 'Főpénztár' IN (rtrim(k.MEGNEVEZES), rtrim(k.MEGNEVEZES2), rtrim(k.MEGNEVEZES3));

UPDATE PENZTARGEP_TETELGYUJTO t
SET MEGNEVEZES = CASE WHEN current_setting('cv.market') <> 'hu' AND rtrim(t.MEGNEVEZES) = v.nev
                      THEN v.nev2 ELSE t.MEGNEVEZES END,
    MEGNEVEZES2 = CASE WHEN rtrim(t.MEGNEVEZES2) = v.nev THEN v.nev2 ELSE t.MEGNEVEZES2 END,
    MEGNEVEZES3 = CASE WHEN rtrim(t.MEGNEVEZES3) = v.nev THEN v.nev3 ELSE t.MEGNEVEZES3 END
FROM (VALUES ('5%-os ÁFA gyűjtő', '5% VAT collector', 'Sammler 5% MwSt.'),
             ('0%-os ÁFA gyűjtő', '0% VAT collector', 'Sammler 0% MwSt.'),
             ('20%-os ÁFA gyűjtő', '20% VAT collector', 'Sammler 20% MwSt.'),
             ('TAM ÁFA gyűjtő', 'VAT-exempt collector', 'Sammler steuerfrei'))
     AS v(nev, nev2, nev3)
WHERE v.nev IN (rtrim(t.MEGNEVEZES), rtrim(t.MEGNEVEZES2), rtrim(t.MEGNEVEZES3));

UPDATE PENZTARGEP_FIZMOD f
SET MEGNEVEZES = CASE WHEN current_setting('cv.market') <> 'hu' AND rtrim(f.MEGNEVEZES) = v.nev
                      THEN v.nev2 ELSE f.MEGNEVEZES END,
    MEGNEVEZES2 = CASE WHEN rtrim(f.MEGNEVEZES2) = v.nev THEN v.nev2 ELSE f.MEGNEVEZES2 END,
    MEGNEVEZES3 = CASE WHEN rtrim(f.MEGNEVEZES3) = v.nev THEN v.nev3 ELSE f.MEGNEVEZES3 END
FROM (VALUES (48, 'Készpénz', 'Cash', 'Bargeld'), (49, 'Csekk', 'Cheque', 'Scheck'),
             (50, 'Hitel 1', 'Credit 1', 'Kredit 1'), (51, 'Hitel 2', 'Credit 2', 'Kredit 2'),
             (52, 'Hitel 3', 'Credit 3', 'Kredit 3'), (53, 'Hitel 4', 'Credit 4', 'Kredit 4'),
             (54, 'Hitel 5', 'Credit 5', 'Kredit 5'), (55, 'Hitel 6', 'Credit 6', 'Kredit 6'),
             (56, 'Hitel 7', 'Credit 7', 'Kredit 7'), (57, 'Hitel 8', 'Credit 8', 'Kredit 8'))
     AS v(kod, nev, nev2, nev3)
WHERE f.PGEPKOD = v.kod AND v.nev IN (rtrim(f.MEGNEVEZES), rtrim(f.MEGNEVEZES2), rtrim(f.MEGNEVEZES3));
