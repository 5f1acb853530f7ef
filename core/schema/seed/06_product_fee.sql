-- SPDX-License-Identifier: LicenseRef-Corvantis
-- Data of the environmental product fee: packaging materials and commercial packagings with their
-- product-fee codes, and the transaction codes that say whether and how a product's fee is due,
-- with the sentences that invoices print ([KTKODMEGNEVEZES], [DIJTETEL], [FIZETENDO] and
-- [MENTESSEGMERTEK] are filled by the invoice) and the explanation shown when a code is chosen (its
-- line breaks are a line feed followed by a carriage return). Each list is filled when it is empty.

INSERT INTO CSOMANYAGOK (KOD, KTKOD, MEGNEVEZES)
SELECT v.kod, v.ktkod, v.megnevezes
FROM (VALUES (1, '41900', 'Műanyag'),
             (2, '43900', 'Papír és karton'),
             (3, '44100', 'Alumínium'),
             (4, '44800', 'Fém (kivéve alumínium)'),
             (5, '45900', 'Fa'),
             (6, '46900', 'Természetes alapú textil'),
             (7, '47900', 'Üveg'),
             (8, '48900', 'Társított'),
             (9, '49900', 'Egyéb')) AS v(kod, ktkod, megnevezes)
WHERE NOT EXISTS (SELECT 1 FROM CSOMANYAGOK);

INSERT INTO KERCSOMANYAGOK (KOD, KTKOD, MEGNEVEZES)
SELECT v.kod, v.ktkod, v.megnevezes
FROM (VALUES (1, '41000', 'Műanyag palack 1,5 literig'),
             (2, '41100', 'Műanyag palack 1,5 liter felett'),
             (3, '41200', 'Műanyag (bevásárló-reklám) táska 3 literig'),
             (4, '41300', 'Műanyag (bevásárló-reklám) táska 3,001-20 liter között'),
             (5, '41400', 'Műanyag (bevásárló-reklám) táska 20 liter felett'),
             (6, '47300', 'Üveg 1 literig'),
             (7, '47400', 'Üveg 1 liter felett'),
             (8, '48600', 'Társított csomagolás 1,5 literig (Rétegzett italcsomagolás)'),
             (9, '48700', 'Társított csomagolás 1,5 literig (Egyéb)'),
             (10, '48800', 'Társított csomagolás 1,5 liter felett (Rétegzett italcsomagolás)'),
             (11, '49300', 'Társított csomagolás 1,5 liter felett (Egyéb)'),
             (12, '44200', 'Fémdoboz 1,0 literig'),
             (13, '44300', 'Fémdoboz 1,0 liter felett')) AS v(kod, ktkod, megnevezes)
WHERE NOT EXISTS (SELECT 1 FROM KERCSOMANYAGOK);

INSERT INTO KT_UGYLETKODOK (UGYLETKOD, MEGNEVEZES, SZOVEG, SZOVEG2, MAGYARAZAT)
SELECT v.ugyletkod, v.megnevezes, v.szoveg, v.szoveg2, v.magyarazat
FROM (VALUES (1, '00', 'sem kedvezmény, sem mentesség', 'A [KTKODMEGNEVEZES] környezetvédelmi termékdíj összege a bruttó árból[DIJTETEL] [FIZETENDO] Ft.', CAST(NULL AS text), E'A termékdíjat teljes összegben kell megfizetni.\n\rSem kedvezmény, sem mentesség nem illeti meg a terméket.'),
             (2, '02', 'sem kedvezmény, sem mentesség ("H" díjtétel)', 'A [KTKODMEGNEVEZES] környezetvédelmi termékdíj összege a bruttó árból[DIJTETEL] [FIZETENDO] Ft.', CAST(NULL AS text), E'A termékdíjat teljes összegben kell megfizetni.\n\rSem kedvezmény, sem mentesség nem illeti meg a terméket.'),
             (3, '04', 'sem kedvezmény, sem mentesség ("Ú" díjtétel)', 'A [KTKODMEGNEVEZES] környezetvédelmi termékdíj összege a bruttó árból[DIJTETEL] [FIZETENDO] Ft.', CAST(NULL AS text), E'A termékdíjat teljes összegben kell megfizetni.\n\rSem kedvezmény, sem mentesség nem illeti meg a terméket.'),
             (4, '05', 'sem kedvezmény, sem mentesség ("H" és "Ú" díjtétel)', 'A [KTKODMEGNEVEZES] környezetvédelmi termékdíj összege a bruttó árból[DIJTETEL] [FIZETENDO] Ft.', CAST(NULL AS text), E'A termékdíjat teljes összegben kell megfizetni.\n\rSem kedvezmény, sem mentesség nem illeti meg a terméket.'),
             (5, '09', 'sem kedvezmény, sem mentesség ("k" díjtétel)', 'A [KTKODMEGNEVEZES] környezetvédelmi termékdíj összege a bruttó árból[DIJTETEL] [FIZETENDO] Ft.', CAST(NULL AS text), E'A termékdíjat teljes összegben kell megfizetni.\n\rSem kedvezmény, sem mentesség nem illeti meg a terméket.'),
             (6, '10', 'kedvezmény', 'A [KTKODMEGNEVEZES] környezetvédelmi termékdíja kedvezményben részesül, összege a bruttó árból[DIJTETEL] [FIZETENDO] Ft.', CAST(NULL AS text), E'A termékdíjat a jogszabályban meghatározott kedvezménnyel kell megfizetni.\n\rA kedvezmény mértéke a díjtételre vonatkozik.'),
             (7, '12', 'kedvezmény ("H" díjtétel)', 'A [KTKODMEGNEVEZES] környezetvédelmi termékdíja kedvezményben részesül, összege a bruttó árból[DIJTETEL] [FIZETENDO] Ft.', CAST(NULL AS text), E'A termékdíjat a jogszabályban meghatározott kedvezménnyel kell megfizetni.\n\rA kedvezmény mértéke a díjtételre vonatkozik.'),
             (8, '13', 'kedvezmény ("Ú" díjtétel)', 'A [KTKODMEGNEVEZES] környezetvédelmi termékdíja kedvezményben részesül, összege a bruttó árból[DIJTETEL] [FIZETENDO] Ft.', CAST(NULL AS text), E'A termékdíjat a jogszabályban meghatározott kedvezménnyel kell megfizetni.\n\rA kedvezmény mértéke a díjtételre vonatkozik.'),
             (9, '15', 'kedvezmény ("H" és "Ú" díjtétel)', 'A [KTKODMEGNEVEZES] környezetvédelmi termékdíja kedvezményben részesül, összege a bruttó árból[DIJTETEL] [FIZETENDO] Ft.', CAST(NULL AS text), E'A termékdíjat a jogszabályban meghatározott kedvezménnyel kell megfizetni.\n\rA kedvezmény mértéke a díjtételre vonatkozik.'),
             (10, '19', 'kedvezmény ("k" díjtétel)', 'A [KTKODMEGNEVEZES] környezetvédelmi termékdíja kedvezményben részesül, összege a bruttó árból[DIJTETEL] [FIZETENDO] Ft.', CAST(NULL AS text), E'A termékdíjat a jogszabályban meghatározott kedvezménnyel kell megfizetni.\n\rA kedvezmény mértéke a díjtételre vonatkozik.'),
             (11, '20', 'teljes mentesség', 'A [KTKODMEGNEVEZES] környezetvédelmi termékdíj megfizetése alól mentes.', CAST(NULL AS text), E'A termék után termékdíjat nem kell fizetni, mert a kötelezett teljes mentességet élvez.\n\rA mentesség a hasznosítási arány teljesítéséhez kötött.'),
             (12, '22', 'teljes mentesség ("H" díjtétel)', 'A [KTKODMEGNEVEZES] környezetvédelmi termékdíj megfizetése alól mentes.', CAST(NULL AS text), E'A termék után termékdíjat nem kell fizetni, mert a kötelezett teljes mentességet élvez.\n\rA mentesség a hasznosítási arány teljesítéséhez kötött.'),
             (13, '24', 'teljes mentesség ("Ú" díjtétel)', 'A [KTKODMEGNEVEZES] környezetvédelmi termékdíj megfizetése alól mentes.', CAST(NULL AS text), E'A termék után termékdíjat nem kell fizetni, mert a kötelezett teljes mentességet élvez.\n\rA mentesség a hasznosítási arány teljesítéséhez kötött.'),
             (14, '25', 'teljes mentesség ("H" és "Ú" díjtétel)', 'A [KTKODMEGNEVEZES] környezetvédelmi termékdíj megfizetése alól mentes.', CAST(NULL AS text), E'A termék után termékdíjat nem kell fizetni, mert a kötelezett teljes mentességet élvez.\n\rA mentesség a hasznosítási arány teljesítéséhez kötött.'),
             (15, '29', 'teljes mentesség ("k" díjtétel)', 'A [KTKODMEGNEVEZES] környezetvédelmi termékdíj megfizetése alól mentes.', CAST(NULL AS text), E'A termék után termékdíjat nem kell fizetni, mert a kötelezett teljes mentességet élvez.\n\rA mentesség a hasznosítási arány teljesítéséhez kötött.'),
             (16, '30', 'részleges mentesség', 'A [KTKODMEGNEVEZES] környezetvédelmi termékdíja [MENTESSEGMERTEK]%-os mentességben részesül, összege a bruttó árból[DIJTETEL] [FIZETENDO] Ft.', CAST(NULL AS text), E'A termékdíjat a mentesség mértékével csökkentve kell megfizetni.\n\rA mentesség mértéke a hasznosítási arány teljesítésétől függ.'),
             (17, '31', 'részleges mentesség ("H" díjtétel)', 'A [KTKODMEGNEVEZES] környezetvédelmi termékdíja [MENTESSEGMERTEK]%-os mentességben részesül, összege a bruttó árból[DIJTETEL] [FIZETENDO] Ft.', CAST(NULL AS text), E'A termékdíjat a mentesség mértékével csökkentve kell megfizetni.\n\rA mentesség mértéke a hasznosítási arány teljesítésétől függ.'),
             (18, '32', 'részleges mentesség ("Ú" díjtétel)', 'A [KTKODMEGNEVEZES] környezetvédelmi termékdíja [MENTESSEGMERTEK]%-os mentességben részesül, összege a bruttó árból[DIJTETEL] [FIZETENDO] Ft.', CAST(NULL AS text), E'A termékdíjat a mentesség mértékével csökkentve kell megfizetni.\n\rA mentesség mértéke a hasznosítási arány teljesítésétől függ.'),
             (19, '35', 'részleges mentesség ("H" és "Ú" díjtétel)', 'A [KTKODMEGNEVEZES] környezetvédelmi termékdíja [MENTESSEGMERTEK]%-os mentességben részesül, összege a bruttó árból[DIJTETEL] [FIZETENDO] Ft.', CAST(NULL AS text), E'A termékdíjat a mentesség mértékével csökkentve kell megfizetni.\n\rA mentesség mértéke a hasznosítási arány teljesítésétől függ.'),
             (20, '39', 'részleges mentesség ("k" díjtétel)', 'A [KTKODMEGNEVEZES] környezetvédelmi termékdíja [MENTESSEGMERTEK]%-os mentességben részesül, összege a bruttó árból[DIJTETEL] [FIZETENDO] Ft.', CAST(NULL AS text), E'A termékdíjat a mentesség mértékével csökkentve kell megfizetni.\n\rA mentesség mértéke a hasznosítási arány teljesítésétől függ.'),
             (21, '40', 'részleges mentesség és kedvezmény', 'A [KTKODMEGNEVEZES] környezetvédelmi termékdíja kedvezményben és [MENTESSEGMERTEK]%-os mentességben részesül, összege a bruttó árból[DIJTETEL] [FIZETENDO] Ft.', CAST(NULL AS text), E'A termékdíjat kedvezménnyel és a mentesség mértékével csökkentve kell megfizetni.\n\rA mentesség mértéke a hasznosítási arány teljesítésétől függ.'),
             (22, '42', 'részleges mentesség és kedvezmény ("H" díjtétel)', 'A [KTKODMEGNEVEZES] környezetvédelmi termékdíja kedvezményben és [MENTESSEGMERTEK]%-os mentességben részesül, összege a bruttó árból[DIJTETEL] [FIZETENDO] Ft.', CAST(NULL AS text), E'A termékdíjat kedvezménnyel és a mentesség mértékével csökkentve kell megfizetni.\n\rA mentesség mértéke a hasznosítási arány teljesítésétől függ.'),
             (23, '44', 'részleges mentesség és kedvezmény ("Ú" díjtétel)', 'A [KTKODMEGNEVEZES] környezetvédelmi termékdíja kedvezményben és [MENTESSEGMERTEK]%-os mentességben részesül, összege a bruttó árból[DIJTETEL] [FIZETENDO] Ft.', CAST(NULL AS text), E'A termékdíjat kedvezménnyel és a mentesség mértékével csökkentve kell megfizetni.\n\rA mentesség mértéke a hasznosítási arány teljesítésétől függ.'),
             (24, '45', 'részleges mentesség és kedvezmény ("H" és "Ú" díjtétel)', 'A [KTKODMEGNEVEZES] környezetvédelmi termékdíja kedvezményben és [MENTESSEGMERTEK]%-os mentességben részesül, összege a bruttó árból[DIJTETEL] [FIZETENDO] Ft.', CAST(NULL AS text), E'A termékdíjat kedvezménnyel és a mentesség mértékével csökkentve kell megfizetni.\n\rA mentesség mértéke a hasznosítási arány teljesítésétől függ.'),
             (25, '49', 'részleges mentesség és kedvezmény ("k" díjtétel)', 'A [KTKODMEGNEVEZES] környezetvédelmi termékdíja kedvezményben és [MENTESSEGMERTEK]%-os mentességben részesül, összege a bruttó árból[DIJTETEL] [FIZETENDO] Ft.', CAST(NULL AS text), E'A termékdíjat kedvezménnyel és a mentesség mértékével csökkentve kell megfizetni.\n\rA mentesség mértéke a hasznosítási arány teljesítésétől függ.'),
             (26, '50', 'jogszabály alapján nem kell megfizetni', NULL, CAST(NULL AS text), E'A termék után a jogszabály alapján termékdíjat nem kell megfizetni.\n\rAz ok a kód megnevezésében áll.'),
             (27, '51', 'nem kell megfizetni (kivitel)', NULL, CAST(NULL AS text), E'A termék után a jogszabály alapján termékdíjat nem kell megfizetni.\n\rAz ok a kód megnevezésében áll.'),
             (28, '52', 'nem kell megfizetni (Közösségen belüli kiszállítás)', NULL, CAST(NULL AS text), E'A termék után a jogszabály alapján termékdíjat nem kell megfizetni.\n\rAz ok a kód megnevezésében áll.'),
             (29, '53', 'nem kell megfizetni (a díjat a termék szállítója fizette meg)', NULL, CAST(NULL AS text), E'A termék után a jogszabály alapján termékdíjat nem kell megfizetni.\n\rAz ok a kód megnevezésében áll.'),
             (30, '54', 'nem kell megfizetni (átvállalási szerződés alapján)', NULL, CAST(NULL AS text), E'A termék után a jogszabály alapján termékdíjat nem kell megfizetni.\n\rAz ok a kód megnevezésében áll.'),
             (31, '55', 'nem kell megfizetni (hatósági engedély alapján)', NULL, CAST(NULL AS text), E'A termék után a jogszabály alapján termékdíjat nem kell megfizetni.\n\rAz ok a kód megnevezésében áll.'),
             (32, '56', 'nem kell megfizetni (termékdíj-fizetés korábban teljesítésre került)', 'A [KTKODMEGNEVEZES] környezetvédelmi termékdíj az első forgalomba hozatalkor megfizetésre került.', CAST(NULL AS text), E'A termék után a jogszabály alapján termékdíjat nem kell megfizetni.\n\rAz ok a kód megnevezésében áll.'),
             (33, '59', 'nem kell megfizetni ("k" díjtétel)', NULL, CAST(NULL AS text), E'A termék után a jogszabály alapján termékdíjat nem kell megfizetni.\n\rAz ok a kód megnevezésében áll.'),
             (34, '60', 'megfizetve, visszaigénylés', NULL, CAST(NULL AS text), E'A megfizetett termékdíj a jogszabályban meghatározott esetben visszaigényelhető.\n\rA visszaigénylés okát a kód megnevezése adja meg.'),
             (35, '61', 'megfizetve, visszaigénylés (kivitel)', NULL, CAST(NULL AS text), E'A megfizetett termékdíj a jogszabályban meghatározott esetben visszaigényelhető.\n\rA visszaigénylés okát a kód megnevezése adja meg.'),
             (36, '62', 'megfizetve, visszaigénylés (Közösségen belüli kiszállítás)', NULL, CAST(NULL AS text), E'A megfizetett termékdíj a jogszabályban meghatározott esetben visszaigényelhető.\n\rA visszaigénylés okát a kód megnevezése adja meg.'),
             (37, '63', 'megfizetve, visszaigénylés (hasznosítás)', NULL, CAST(NULL AS text), E'A megfizetett termékdíj a jogszabályban meghatározott esetben visszaigényelhető.\n\rA visszaigénylés okát a kód megnevezése adja meg.'),
             (38, '64', 'megfizetve, visszaigénylés (csomagolószerként való felhasználás)', NULL, CAST(NULL AS text), E'A megfizetett termékdíj a jogszabályban meghatározott esetben visszaigényelhető.\n\rA visszaigénylés okát a kód megnevezése adja meg.'),
             (39, '66', 'megfizetve, visszaigénylés (egyéb)', NULL, CAST(NULL AS text), E'A megfizetett termékdíj a jogszabályban meghatározott esetben visszaigényelhető.\n\rA visszaigénylés okát a kód megnevezése adja meg.'),
             (40, '90', 'az összes termék (a 00-89-es végződéssel rendelkező termékek gyűjtőkódja)', NULL, CAST(NULL AS text), E'Gyűjtőkód a bevallás összesítő soraihoz.\n\rEgyedi tételhez nem választható.'))
     AS v(sor, ugyletkod, megnevezes, szoveg, szoveg2, magyarazat)
WHERE NOT EXISTS (SELECT 1 FROM KT_UGYLETKODOK)
ORDER BY v.sor;
