-- The commercial packagings with their product-fee codes.
TRUNCATE kercsomanyagok;
INSERT INTO kercsomanyagok (kod, ktkod, megnevezes) VALUES
(1, '41000', 'Műanyag palack 1,5 literig'),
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
(13, '44300', 'Fémdoboz 1,0 liter felett');
