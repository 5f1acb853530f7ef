-- Stock per warehouse with the reservations, first form.
CREATE VIEW vwRakkesz AS
SELECT rk.arukod, rk.rakkod, rk.mennyiseg, rm.foglalt, rm.beerkezo, rm.megrendelt, rk.kmennyiseg, r.megnevezes
FROM raktar r, rakkesz rk LEFT OUTER JOIN rakkeszm rm ON (rk.arukod = rm.arukod AND rk.rakkod = rm.rakkod)
WHERE rk.rakkod = r.kod;
