-- Every invoice's margin becomes the sum of its rows' margins.
UPDATE KIMENO s SET ARRES = COALESCE((SELECT sum(k.ARRES) FROM KONYV k WHERE k.BIZONYLATSZAM = s.SZAMLASZAM), 0);
