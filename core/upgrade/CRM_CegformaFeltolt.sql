-- Seed rows with fixed codes; where the rows exist the key refuses them and the list stays as it is.
INSERT INTO crm_cegforma (kod, megnevezes) VALUES (1, 'Kft'), (2, 'Bt'), (3, 'Egyéni vállalkozó'), (4, 'Rt'), (5, 'KKt');
