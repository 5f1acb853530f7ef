-- Seed rows with fixed codes; where the rows exist the key refuses them and the list stays as it is.
INSERT INTO crm_megkereses_eredmeny (kod, megnevezes) VALUES (1, 'Successful'), (2, 'Unsuccessful'), (3, 'None');
