-- Seed rows with fixed codes; where the rows exist the key refuses them and the list stays as it is.
INSERT INTO crm_statusz (kod, megnevezes) VALUES (1, 'Folyamatban'), (2, 'Nem kezdődött el'), (3, 'Kész'), (4, 'Valaki másra vár'), (5, 'Elhalasztva');
