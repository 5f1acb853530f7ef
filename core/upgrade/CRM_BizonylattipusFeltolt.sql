-- The document kinds an inquiry can link to.
INSERT INTO crm_bizonylattipus (mozgas, megnevezes, rejtett) VALUES
('B', 'Bevét', 1),
('Q', 'Készletmozgásos bejövő számla', 1),
('V', 'Szállítólevél visszavét', 1),
('A', 'Átadás', 1),
('S', 'Számla', 0),
('Z', 'Szállítólevél', 0),
('K', 'Kivét', 1),
('D', 'Készletmozgás nélküli bejövő számla', 1),
('E', 'Készletmozgás nélküli kéziszámla', 1),
('Y', 'Készletmozgás nélküli szállítólevél', 1),
('P', 'Pénztárgépes blokk', 0),
('R', 'Visszaigazolás', 0),
('M', 'Megrendelés', 1),
('J', 'Árajánlat', 0),
('I', 'Pénztárgépes nyugta visszavét', 1);
