-- The packaging materials with their product-fee codes.
TRUNCATE csomanyagok;
INSERT INTO csomanyagok (kod, ktkod, megnevezes) VALUES
(1, '41900', 'Műanyag'),
(2, '43900', 'Papír és karton'),
(3, '44100', 'Alumínium'),
(4, '44800', 'Fém (kivéve alumínium)'),
(5, '45900', 'Fa'),
(6, '46900', 'Természetes alapú textil'),
(7, '47900', 'Üveg'),
(8, '48900', 'Társított'),
(9, '49900', 'Egyéb');
