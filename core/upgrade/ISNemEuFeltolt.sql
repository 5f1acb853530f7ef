-- The countries outside the European Union, one insert a batch; a code already present is skipped.
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'AF', 'Afganisztán', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'AF');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'AL', 'Albánia', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'AL');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'DZ', 'Algéria', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'DZ');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'US', 'Amerikai Egyesült Államok', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'US');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'AS', 'Amerikai Szamoa', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'AS');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'VI', 'Amerikai Virgin-szigetek', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'VI');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'AD', 'Andorra', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'AD');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'AO', 'Angola', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'AO');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'AI', 'Anguilla', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'AI');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'AQ', 'Antarktisz', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'AQ');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'AG', 'Antigua és Barbuda', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'AG');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'AR', 'Argentína', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'AR');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'AW', 'Aruba', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'AW');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'AU', 'Ausztrália', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'AU');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'UM', 'Az Amerikai Egyesült Államok Külső Szigetei', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'UM');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'AZ', 'Azerbajdzsán', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'AZ');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'BS', 'Bahama-szigetek', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'BS');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'BH', 'Bahrein', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'BH');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'BD', 'Banglades', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'BD');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'BB', 'Barbados', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'BB');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'BY', 'Belarusz', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'BY');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'BZ', 'Belize', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'BZ');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'BJ', 'Benin', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'BJ');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'BM', 'Bermuda', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'BM');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'BT', 'Bhután', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'BT');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'GW', 'Bissau-Guinea', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'GW');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'BO', 'Bolívia', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'BO');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'BA', 'Bosznia-Hercegovina', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'BA');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'BW', 'Botswana', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'BW');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'BV', 'Bouvet-sziget', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'BV');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'BR', 'Brazília', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'BR');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'IO', 'Brit Indiai-óceáni Terület', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'IO');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'VG', 'Brit Virgin-szigetek', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'VG');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'BN', 'Brunei', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'BN');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'BG', 'Bulgária', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'BG');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'BF', 'Burkina Faso', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'BF');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'BI', 'Burundi', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'BI');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'XC', 'Ceuta', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'XC');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'CL', 'Chile', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'CL');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'KM', 'Comore-szigetek', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'KM');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'CK', 'Cook-szigetek', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'CK');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'CR', 'Costa Rica', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'CR');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'TD', 'Csád', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'TD');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'ZA', 'Dél-afrikai Köztársaság', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'ZA');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'GS', 'Déli-Georgia és Déli-Sandwich-szigetek', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'GS');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'DM', 'Dominikai Közösség', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'DM');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'DO', 'Dominikai Köztársaság', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'DO');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'DJ', 'Dzsibuti', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'DJ');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'EC', 'Ecuador', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'EC');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'GQ', 'Egyenlítői-Guinea', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'GQ');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'AE', 'Egyesült Arab Emírségek', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'AE');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'EG', 'Egyiptom', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'EG');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'CI', 'Elefántcsontpart', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'CI');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'ER', 'Eritrea', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'ER');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'MP', 'Északi-Mariana-szigetek', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'MP');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'ET', 'Etiópia', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'ET');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'FK', 'Falkland-szigetek', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'FK');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'FO', 'Feröer', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'FO');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'FJ', 'Fidzsi', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'FJ');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'TF', 'Francia Déli és Antarktiszi Területek', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'TF');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'PF', 'Francia Polinézia', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'PF');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'PH', 'Fülöp-szigetek', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'PH');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'GA', 'Gabon', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'GA');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'GM', 'Gambia', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'GM');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'GH', 'Ghána', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'GH');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'GI', 'Gibraltár', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'GI');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'GD', 'Grenada', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'GD');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'GL', 'Grönland', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'GL');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'GE', 'Grúzia', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'GE');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'GU', 'Guam', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'GU');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'GT', 'Guatemala', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'GT');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'GN', 'Guinea', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'GN');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'GY', 'Guyana', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'GY');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'HT', 'Haiti', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'HT');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'HM', 'Heard-sziget és McDonald-szigetek', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'HM');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'AN', 'Holland Antillák', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'AN');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'HN', 'Honduras', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'HN');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'HK', 'Hongkong', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'HK');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'HR', 'Horvátország', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'HR');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'IN', 'India', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'IN');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'ID', 'Indonézia', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'ID');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'IQ', 'Irak', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'IQ');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'IR', 'Irán', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'IR');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'IS', 'Izland', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'IS');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'IL', 'Izrael', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'IL');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'JM', 'Jamaica', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'JM');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'JP', 'Japán', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'JP');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'YE', 'Jemen', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'YE');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'JO', 'Jordánia', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'JO');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'KY', 'Kajmán-szigetek', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'KY');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'KH', 'Kambodzsa', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'KH');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'CM', 'Kamerun', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'CM');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'CA', 'Kanada', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'CA');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'CX', 'Karácsony-sziget', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'CX');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'QA', 'Katar', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'QA');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'KZ', 'Kazahsztán', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'KZ');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'TL', 'Kelet-Timor', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'TL');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'KE', 'Kenya', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'KE');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'CN', 'Kína', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'CN');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'KG', 'Kirgizisztán', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'KG');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'KI', 'Kiribati', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'KI');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'CC', 'Kókusz (Keeling)-szigetek', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'CC');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'CO', 'Kolumbia', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'CO');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'CG', 'Kongói Köztársaság', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'CG');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'CD', 'Kongói Demokratikus Köztársaság', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'CD');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'KR', 'Koreai Köztársaság', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'KR');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'KP', 'Koreai Népi Demokratikus Köztársaság', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'KP');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'CF', 'Közép-afrikai Köztársaság', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'CF');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'CU', 'Kuba', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'CU');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'KW', 'Kuvait', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'KW');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'LA', 'Laosz', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'LA');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'LS', 'Lesotho', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'LS');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'LB', 'Libanon', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'LB');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'LR', 'Libéria', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'LR');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'LY', 'Líbia', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'LY');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'LI', 'Liechtenstein', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'LI');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'MK', 'Macedónia', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'MK');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'MG', 'Madagaszkár', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'MG');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'MO', 'Makaó', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'MO');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'MY', 'Malajzia', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'MY');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'MW', 'Malawi', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'MW');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'MV', 'Maldív-szigetek', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'MV');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'ML', 'Mali', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'ML');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'MA', 'Marokkó', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'MA');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'MH', 'Marshall-szigetek', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'MH');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'MR', 'Mauritánia', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'MR');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'MU', 'Mauritius', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'MU');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'YT', 'Mayotte', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'YT');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'PS', 'Megszállt palesztin területek', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'PS');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'XL', 'Melilla', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'XL');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'MX', 'Mexikó', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'MX');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'MM', 'Mianmar', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'MM');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'FM', 'Mikronézia', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'FM');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'MD', 'Moldova', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'MD');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'MN', 'Mongólia', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'MN');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'MS', 'Montserrat', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'MS');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'MZ', 'Mozambik', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'MZ');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'NA', 'Namíbia', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'NA');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'NR', 'Nauru', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'NR');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'NP', 'Nepál', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'NP');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'NI', 'Nicaragua', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'NI');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'NE', 'Niger', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'NE');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'NG', 'Nigéria', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'NG');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'NU', 'Niue', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'NU');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'NF', 'Norfolk-sziget', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'NF');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'NO', 'Norvégia', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'NO');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'OM', 'Omán', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'OM');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'AM', 'Örményország', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'AM');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'RU', 'Oroszország', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'RU');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'PK', 'Pakisztán', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'PK');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'PW', 'Palau', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'PW');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'PA', 'Panama', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'PA');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'PG', 'Pápua Új-Guinea', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'PG');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'PY', 'Paraguay', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'PY');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'PE', 'Peru', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'PE');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'PN', 'Pitcairn-szigetek', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'PN');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'RO', 'Románia', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'RO');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'RW', 'Ruanda', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'RW');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'KN', 'Saint Kitts és Nevis', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'KN');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'LC', 'Saint Lucia', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'LC');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'PM', 'Saint-Pierre és Miquelon', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'PM');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'VC', 'Saint Vincent és a Grenadine-szigetek', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'VC');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'SB', 'Salamon-szigetek', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'SB');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'SV', 'Salvador', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'SV');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'SM', 'San Marino', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'SM');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'ST', 'São Tomé és Príncipe', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'ST');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'SC', 'Seychelle-szigetek', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'SC');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'SL', 'Sierra Leone', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'SL');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'LK', 'Srí Lanka', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'LK');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'SR', 'Suriname', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'SR');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'CH', 'Svájc', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'CH');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'WS', 'Szamoa', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'WS');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'SA', 'Szaúd-Arábia', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'SA');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'SN', 'Szenegál', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'SN');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'SH', 'Szent Ilona', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'SH');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'CS', 'Szerbia és Montenegró', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'CS');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'SG', 'Szingapúr', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'SG');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'SY', 'Szíria', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'SY');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'SO', 'Szomália', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'SO');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'SD', 'Szudán', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'SD');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'SZ', 'Szváziföld', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'SZ');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'TJ', 'Tádzsikisztán', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'TJ');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'TW', 'Tajvan', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'TW');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'TZ', 'Tanzánia', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'TZ');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'TH', 'Thaiföld', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'TH');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'TG', 'Togo', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'TG');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'TK', 'Tokelau', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'TK');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'TO', 'Tonga', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'TO');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'TR', 'Törökország', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'TR');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'TT', 'Trinidad és Tobago', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'TT');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'TN', 'Tunézia', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'TN');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'TM', 'Türkmenisztán', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'TM');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'TC', 'Turks- és Caicos-szigetek', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'TC');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'TV', 'Tuvalu', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'TV');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'UG', 'Uganda', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'UG');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'NC', 'Új-Kaledónia', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'NC');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'NZ', 'Új-Zéland', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'NZ');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'UA', 'Ukrajna', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'UA');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'UY', 'Uruguay', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'UY');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'UZ', 'Üzbegisztán', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'UZ');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'VU', 'Vanuatu', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'VU');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'VA', 'Vatikán', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'VA');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'VE', 'Venezuela', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'VE');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'VN', 'Vietnám', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'VN');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'WF', 'Wallis és Futuna', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'WF');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'ZM', 'Zambia', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'ZM');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'ZW', 'Zimbabwe', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'ZW');
GO
INSERT INTO intrastat_orszag (kod, megnevezes, eu) SELECT 'CV', 'Zöld-foki-szigetek', 0 WHERE NOT EXISTS (SELECT 1 FROM intrastat_orszag WHERE kod = 'CV');
GO
