-- Seed rows of an empty list; the step runs this only when the table has no row.
INSERT INTO intrastat_szallfelt (kod, leiras) VALUES
('EXW', 'Költség és kockázat gyártól, bányától stb. a vevőt terheli'),
('FCA', 'Költség és kockázat induló közúti, vasúti kocsiba történő felrakástól a vevőt terheli'),
('FAS', 'Költség és kockázat az elhajózási kikötő rakpartjától a vevőt terheli'),
('FOB', 'Költség és kockázat az elhajózási kikötőben történő berakástól a vevőt terheli'),
('CFR', 'Költség az érkezésig eladót, kockázat az indulástól a vevőt terheli'),
('CIF', 'Költség és biztosítás az érkezési helyig az eladót, egyéb kockázat a vevőt terheli'),
('CPT', 'Költség a rendeltetési helyig az eladót, a kockázat az első fuvarozónak történő átadástól a vevőt terheli'),
('CIP', 'Költség és biztosítás a rendeltetési helyig az eladót, a kockázat az első fuvarozónak történő átadástól a vevőt terheli'),
('DAF', 'Költség és kockázat megnevezett országhatárig eladót terheli'),
('DES', 'Költség és kockázat az érkezési kikötő rakpartjáig az eladót terheli'),
('DEQ', 'Költség és kockázat az érkezési kikötő rakpartjáig az eladót terheli'),
('DDU', 'Költség és kockázat vámfizetés nélkül a megnevezett állomásig az eladót terheli'),
('DDP', 'Költség és kockázat vámfizetéssel együtt a megnevezett állomásig az eladót terheli'),
('XXX', 'A fentiektől eltérő szállítási feltételek');
