-- Every "S" row of a storno invoice gets the invoice's issue date.
UPDATE KONYV k SET DATUM = s.KELT
FROM KIMENO s
WHERE s.STORNO = 1 AND s.SZAMLASZAM = k.BIZONYLATSZAM AND k.MOZGASKOD = 'S';
