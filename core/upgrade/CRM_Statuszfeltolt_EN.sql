-- Seed rows with fixed codes; where the rows exist the key refuses them and the list stays as it is.
INSERT INTO crm_statusz (kod, megnevezes) VALUES (1, 'Ongoing'), (2, 'Not started yet'), (3, 'Closed'), (4, 'Pending'), (5, 'Postponed');
