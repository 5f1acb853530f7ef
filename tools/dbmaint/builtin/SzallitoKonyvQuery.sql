-- A reversal row "V" that carries the negative quantity of the delivery-note row "Z" of its note
-- gets its sign turned.
UPDATE KONYV v SET MENNYISEG = -v.MENNYISEG
WHERE v.MOZGASKOD = 'V'
  AND EXISTS (SELECT 1 FROM KONYV z
              WHERE z.MOZGASKOD = 'Z' AND z.BIZONYLATSZAM = v.BIZONYLATSZAM AND z.MENNYISEG = -v.MENNYISEG);
