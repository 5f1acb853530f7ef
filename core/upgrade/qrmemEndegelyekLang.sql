-- English (lan2) and German (lan3) names of the event categories and event types, one batch per
-- table, each only when its table exists. The rights catalogue takes its texts from its own list.
DO $$
BEGIN
IF EXISTS (SELECT 1 FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace WHERE n.nspname = current_schema() AND c.relname = 'enaplokategoria') THEN
UPDATE enaplokategoria SET lan2 = 'Login' WHERE kod = 1;
UPDATE enaplokategoria SET lan3 = 'Anmeldung' WHERE kod = 1;
UPDATE enaplokategoria SET lan2 = 'Entering a company' WHERE kod = 2;
UPDATE enaplokategoria SET lan3 = 'Einmeldung in Mandant' WHERE kod = 2;
UPDATE enaplokategoria SET lan2 = 'User password change' WHERE kod = 3;
UPDATE enaplokategoria SET lan3 = 'Änderung des Benutzerpassworts' WHERE kod = 3;
UPDATE enaplokategoria SET lan2 = 'Companies and years' WHERE kod = 4;
UPDATE enaplokategoria SET lan3 = 'Verwaltung von Mandanten und Jahren' WHERE kod = 4;
UPDATE enaplokategoria SET lan2 = 'Backup and restore' WHERE kod = 5;
UPDATE enaplokategoria SET lan3 = 'Sicherung und Wiederherstellung' WHERE kod = 5;
UPDATE enaplokategoria SET lan2 = 'User accounts' WHERE kod = 6;
UPDATE enaplokategoria SET lan3 = 'Verwaltung der Benutzerkonten' WHERE kod = 6;
UPDATE enaplokategoria SET lan2 = 'Program start and stop' WHERE kod = 7;
UPDATE enaplokategoria SET lan3 = 'Programmstart und -ende' WHERE kod = 7;
UPDATE enaplokategoria SET lan2 = 'SQL server start and stop' WHERE kod = 8;
UPDATE enaplokategoria SET lan3 = 'Start und Stopp des SQL-Servers' WHERE kod = 8;
UPDATE enaplokategoria SET lan2 = 'Version upgrade' WHERE kod = 9;
UPDATE enaplokategoria SET lan3 = 'Versionsaktualisierung' WHERE kod = 9;
UPDATE enaplokategoria SET lan2 = 'Document issued' WHERE kod = 10;
UPDATE enaplokategoria SET lan3 = 'Beleg erstellt' WHERE kod = 10;
UPDATE enaplokategoria SET lan2 = 'Document modified' WHERE kod = 11;
UPDATE enaplokategoria SET lan3 = 'Beleg geändert' WHERE kod = 11;
UPDATE enaplokategoria SET lan2 = 'Other master data added, modified or deleted' WHERE kod = 12;
UPDATE enaplokategoria SET lan3 = 'Sonstige Stammdaten angelegt, geändert oder gelöscht' WHERE kod = 12;
UPDATE enaplokategoria SET lan2 = 'Document list viewed, item shown' WHERE kod = 13;
UPDATE enaplokategoria SET lan3 = 'Belegliste angezeigt, Posten angezeigt' WHERE kod = 13;
UPDATE enaplokategoria SET lan2 = 'Document list printed' WHERE kod = 14;
UPDATE enaplokategoria SET lan3 = 'Belegliste gedruckt' WHERE kod = 14;
UPDATE enaplokategoria SET lan2 = 'Document printed' WHERE kod = 15;
UPDATE enaplokategoria SET lan3 = 'Beleg gedruckt' WHERE kod = 15;
UPDATE enaplokategoria SET lan2 = 'Client and product master data viewed' WHERE kod = 16;
UPDATE enaplokategoria SET lan3 = 'Kunden- und Produktstammdaten angezeigt' WHERE kod = 16;
UPDATE enaplokategoria SET lan2 = 'Client and product list printed' WHERE kod = 17;
UPDATE enaplokategoria SET lan3 = 'Kunden- und Produktliste gedruckt' WHERE kod = 17;
UPDATE enaplokategoria SET lan2 = 'Company setting modified' WHERE kod = 18;
UPDATE enaplokategoria SET lan3 = 'Mandantenspezifische Einstellung geändert' WHERE kod = 18;
UPDATE enaplokategoria SET lan2 = 'Other setting modified' WHERE kod = 19;
UPDATE enaplokategoria SET lan3 = 'Sonstige Einstellung geändert' WHERE kod = 19;
UPDATE enaplokategoria SET lan2 = 'Client and product master data added, modified or deleted' WHERE kod = 20;
UPDATE enaplokategoria SET lan3 = 'Kunden- und Produktstammdaten angelegt, geändert oder gelöscht' WHERE kod = 20;
UPDATE enaplokategoria SET lan2 = 'Posting' WHERE kod = 21;
UPDATE enaplokategoria SET lan3 = 'Versand' WHERE kod = 21;
UPDATE enaplokategoria SET lan2 = 'Other events (system)' WHERE kod = 90;
UPDATE enaplokategoria SET lan3 = 'Sonstige Ereignisse (System)' WHERE kod = 90;
UPDATE enaplokategoria SET lan2 = 'Other events (documents)' WHERE kod = 91;
UPDATE enaplokategoria SET lan3 = 'Sonstige Ereignisse (Belege)' WHERE kod = 91;
END IF;
END $$;
GO
DO $$
BEGIN
IF EXISTS (SELECT 1 FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace WHERE n.nspname = current_schema() AND c.relname = 'enaploesemenyek') THEN
NULL;
END IF;
END $$;
GO
