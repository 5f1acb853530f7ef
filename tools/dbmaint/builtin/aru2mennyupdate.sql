-- Every product's quantity becomes the sum of its warehouse balances.
UPDATE ARU2 a SET MENNYISEG = COALESCE((SELECT sum(r.MENNYISEG) FROM RAKKESZ r WHERE r.ARUKOD = a.KOD), 0);
