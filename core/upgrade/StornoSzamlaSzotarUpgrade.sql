-- Rows 2, 24 and 37 are copied as 39, 40 and 41; then the corrective and the storno wording.
INSERT INTO szamlaszotar (kod, nyelv0, nyelv1, nyelv2, nyelv3, nyelv4, nyelv5)
SELECT kod + 37, nyelv0, nyelv1, nyelv2, nyelv3, nyelv4, nyelv5 FROM szamlaszotar WHERE kod = 2;
INSERT INTO szamlaszotar (kod, nyelv0, nyelv1, nyelv2, nyelv3, nyelv4, nyelv5)
SELECT 40, nyelv0, nyelv1, nyelv2, nyelv3, nyelv4, nyelv5 FROM szamlaszotar WHERE kod = 24;
INSERT INTO szamlaszotar (kod, nyelv0, nyelv1, nyelv2, nyelv3, nyelv4, nyelv5)
SELECT 41, nyelv0, nyelv1, nyelv2, nyelv3, nyelv4, nyelv5 FROM szamlaszotar WHERE kod = 37;
UPDATE szamlaszotar SET nyelv0 = 'Helyesbítő számla' WHERE kod = 2;
UPDATE szamlaszotar SET nyelv0 = 'A következő számla helyesbítő számlája:' WHERE kod = 24;
UPDATE szamlaszotar SET nyelv0 = 'A következő számla helyesbített számlája:' WHERE kod = 37;
UPDATE szamlaszotar SET nyelv0 = 'Stornó számla' WHERE kod = 39;
UPDATE szamlaszotar SET nyelv0 = 'A következő számla stornó számlája:' WHERE kod = 40;
UPDATE szamlaszotar SET nyelv0 = 'A következő számla stornírozott számlája:' WHERE kod = 41;
