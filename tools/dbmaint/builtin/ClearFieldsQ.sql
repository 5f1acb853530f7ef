-- Margins, purchase costs and the average-cost counters start again from zero.
UPDATE KIMENO SET ARRES = 0;
UPDATE KONYV SET ARRES = 0, BESZERZESIAR = 0;
UPDATE ARU2 SET MERLEGDB = 0, MERLEGAR = 0;
