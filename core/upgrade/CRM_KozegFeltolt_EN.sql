-- Seed rows with fixed codes; where the rows exist the key refuses them and the list stays as it is.
INSERT INTO crm_kozeg (kod, megnevezes) VALUES (1, 'Phone'), (2, 'E-mail'), (3, 'Letter'), (4, 'Telefax'), (5, 'Personal');
