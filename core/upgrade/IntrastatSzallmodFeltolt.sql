-- Seed rows of an empty list; the step runs this only when the table has no row.
INSERT INTO intrastat_szallmod (kod, leiras) VALUES
(1, 'tengeri hajózás (beleértve a hajók fedélzetén szállított gépjárműveket, utánfutókat stb.)'),
(2, 'vasúti forgalom (beleértve a vasúton szállított kamionokat)'),
(3, 'közúti forgalom'),
(4, 'légi forgalom'),
(5, 'postai forgalom'),
(6, 'fixen szerelt szállítóeszköz (pl. csővezetékek)'),
(7, 'belvízi hajózás'),
(9, 'saját hajtás (olyan közlekedési eszközök kiszállítása vagy beérkezése, amelyek egyéb szállítóeszköz igénybevétele nélkül lépik át a határt)');
