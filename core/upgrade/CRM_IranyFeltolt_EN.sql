-- Seed rows with fixed codes; where the rows exist the key refuses them and the list stays as it is.
INSERT INTO crm_irany (kod, megnevezes) VALUES (1, 'Out'), (2, 'In');
