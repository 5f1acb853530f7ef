-- Seed rows with fixed codes; where the rows exist the key refuses them and the list stays as it is.
INSERT INTO crm_megkereses_eredmeny (kod, megnevezes) VALUES (1, 'Sikeres'), (2, 'Sikertelen'), (3, 'Nincs');
