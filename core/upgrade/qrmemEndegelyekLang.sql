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
UPDATE enaploesemenyek e SET lan2 = v.en, lan3 = v.de FROM (VALUES
    (1001, 'Account login', 'Kontoanmeldung'),
    (2001, 'Entering a company', 'Anmeldung in Mandant'),
    (3001, 'Password change (own account)', 'Passwortänderung (eigenes Konto)'),
    (4001, 'New company added', 'Neuer Mandant angelegt'),
    (4002, 'Company modified', 'Mandant geändert'),
    (4003, 'Company deleted', 'Mandant gelöscht'),
    (4004, 'New year added', 'Neues Jahr angelegt'),
    (4005, 'Year modified', 'Jahr geändert'),
    (4006, 'Year deleted', 'Jahr gelöscht'),
    (5001, 'Database backup', 'Datenbanksicherung'),
    (5002, 'Database restore', 'Datenbankwiederherstellung'),
    (6001, 'New user account added', 'Neues Benutzerkonto angelegt'),
    (6002, 'User password changed without the old password', 'Benutzerpasswort ohne das alte Passwort geändert'),
    (6003, 'User data modified', 'Benutzerdaten geändert'),
    (6004, 'User account deleted', 'Benutzerkonto gelöscht'),
    (6005, 'User permissions modified', 'Benutzerberechtigungen geändert'),
    (7001, 'Program started', 'Programm gestartet'),
    (7002, 'Program stopped', 'Programm beendet'),
    (9001, 'Database structure upgrade', 'Aktualisierung der Datenbankstruktur'),
    (10001, 'Invoice issued', 'Rechnung ausgestellt'),
    (10002, 'Manual outgoing invoice recorded', 'Manuelle Ausgangsrechnung erfasst'),
    (10003, 'Incoming invoice recorded', 'Eingangsrechnung erfasst'),
    (10004, 'Corrective/cancelling invoice issued', 'Korrektur-/Stornorechnung ausgestellt'),
    (10005, 'Batch invoicing started', 'Stapelrechnung gestartet'),
    (10006, 'Advance invoice issued', 'Anzahlungsrechnung ausgestellt'),
    (10007, 'Delivery note issued', 'Lieferschein ausgestellt'),
    (10008, 'Goods receipt issued', 'Wareneingangsbeleg ausgestellt'),
    (10009, 'Goods issue issued', 'Warenausgangsbeleg ausgestellt'),
    (10010, 'Transfer document issued', 'Umlagerungsbeleg ausgestellt'),
    (10011, 'Quotation issued', 'Angebot ausgestellt'),
    (10012, 'Order confirmation issued', 'Auftragsbestätigung ausgestellt'),
    (10013, 'Supplier order issued', 'Lieferantenbestellung ausgestellt'),
    (10014, 'Payment reminder issued', 'Zahlungserinnerung ausgestellt'),
    (11001, 'Outgoing invoice voided', 'Ausgangsrechnung ungültig gemacht'),
    (11002, 'Invoice corrected/cancelled', 'Rechnung korrigiert/storniert'),
    (11003, 'Invoice settlement modified', 'Rechnungsausgleich geändert'),
    (11004, 'Invoice group changed afterwards', 'Rechnungsgruppe nachträglich geändert'),
    (11005, 'Incoming invoice voided', 'Eingangsrechnung ungültig gemacht'),
    (11006, 'Advance invoice voided', 'Anzahlungsrechnung ungültig gemacht'),
    (11007, 'Delivery note voided', 'Lieferschein ungültig gemacht'),
    (11008, 'Stock document voided', 'Lagerbeleg ungültig gemacht'),
    (11009, 'Quotation voided', 'Angebot ungültig gemacht'),
    (11010, 'Order confirmation voided', 'Auftragsbestätigung ungültig gemacht'),
    (11011, 'Supplier order voided', 'Lieferantenbestellung ungültig gemacht'),
    (11012, 'Quotation modified', 'Angebot geändert'),
    (11013, 'Order confirmation modified', 'Auftragsbestätigung geändert'),
    (11014, 'Supplier order modified', 'Lieferantenbestellung geändert'),
    (11015, 'Quotation group changed afterwards', 'Angebotsgruppe nachträglich geändert'),
    (11016, 'Order confirmation group changed afterwards', 'Auftragsbestätigungsgruppe nachträglich geändert'),
    (11017, 'Supplier order group changed afterwards', 'Lieferantenbestellungsgruppe nachträglich geändert'),
    (11018, 'Supplier order activated', 'Lieferantenbestellung aktiviert'),
    (11019, 'Supplier order deactivated', 'Lieferantenbestellung deaktiviert'),
    (11020, 'Supplier order closed', 'Lieferantenbestellung abgeschlossen'),
    (11021, 'Payment reminder voided', 'Zahlungserinnerung ungültig gemacht'),
    (12001, 'New customer added', 'Neuer Kunde angelegt'),
    (12002, 'New product added', 'Neues Produkt angelegt'),
    (12003, 'New supplier profile added', 'Neues Lieferantenprofil angelegt'),
    (12004, 'New customer group added', 'Neue Kundengruppe angelegt'),
    (12005, 'New product group added', 'Neue Produktgruppe angelegt'),
    (12006, 'New outgoing invoice group added', 'Neue Ausgangsrechnungsgruppe angelegt'),
    (12007, 'New incoming invoice group added', 'Neue Eingangsrechnungsgruppe angelegt'),
    (12008, 'New invoice base text added', 'Neuer Rechnungsstandardtext angelegt'),
    (12009, 'New postcode added', 'Neue Postleitzahl angelegt'),
    (12010, 'New payment method added', 'Neue Zahlungsart angelegt'),
    (12011, 'New currency added', 'Neue Währung angelegt'),
    (12012, 'New daily exchange rate added', 'Neuer Tageskurs angelegt'),
    (12013, 'New department number added', 'Neue Abteilungsnummer angelegt'),
    (12014, 'New job number added', 'Neue Auftragsnummer angelegt'),
    (12015, 'Customer modified', 'Kunde geändert'),
    (12016, 'Product modified', 'Produkt geändert'),
    (12017, 'Supplier profile modified', 'Lieferantenprofil geändert'),
    (12018, 'Customer group modified', 'Kundengruppe geändert'),
    (12019, 'Product group modified', 'Produktgruppe geändert'),
    (12020, 'Outgoing invoice group modified', 'Ausgangsrechnungsgruppe geändert'),
    (12021, 'Incoming invoice group modified', 'Eingangsrechnungsgruppe geändert'),
    (12022, 'Invoice base text modified', 'Rechnungsstandardtext geändert'),
    (12023, 'Postcode modified', 'Postleitzahl geändert'),
    (12024, 'Payment method modified', 'Zahlungsart geändert'),
    (12025, 'Currency modified', 'Währung geändert'),
    (12027, 'Department number modified', 'Abteilungsnummer geändert'),
    (12028, 'Job number modified', 'Auftragsnummer geändert'),
    (12029, 'Customer deleted', 'Kunde gelöscht'),
    (12030, 'Product moved to the recycle bin', 'Produkt in den Papierkorb verschoben'),
    (12031, 'Supplier profile deleted', 'Lieferantenprofil gelöscht'),
    (12032, 'Customer group deleted', 'Kundengruppe gelöscht'),
    (12033, 'Product group deleted', 'Produktgruppe gelöscht'),
    (12034, 'Outgoing invoice group deleted', 'Ausgangsrechnungsgruppe gelöscht'),
    (12035, 'Incoming invoice group deleted', 'Eingangsrechnungsgruppe gelöscht'),
    (12036, 'Invoice base text deleted', 'Rechnungsstandardtext gelöscht'),
    (12037, 'Postcode deleted', 'Postleitzahl gelöscht'),
    (12038, 'Payment method deleted', 'Zahlungsart gelöscht'),
    (12039, 'Currency deleted', 'Währung gelöscht'),
    (12040, 'Daily exchange rate deleted', 'Tageskurs gelöscht'),
    (12041, 'Department number deleted', 'Abteilungsnummer gelöscht'),
    (12042, 'Job number deleted', 'Auftragsnummer gelöscht'),
    (12043, 'Price multiplier modified', 'Preismultiplikator geändert'),
    (12044, 'Daily exchange rate modified', 'Tageskurs geändert'),
    (12045, 'Deleted customer restored', 'Gelöschter Kunde wiederhergestellt'),
    (12046, 'Product restored from the recycle bin', 'Produkt aus dem Papierkorb wiederhergestellt'),
    (12047, 'New quotation group added', 'Neue Angebotsgruppe angelegt'),
    (12048, 'New order confirmation group added', 'Neue Auftragsbestätigungsgruppe angelegt'),
    (12049, 'New supplier order group added', 'Neue Lieferantenbestellungsgruppe angelegt'),
    (12050, 'Quotation group modified', 'Angebotsgruppe geändert'),
    (12051, 'Order confirmation group modified', 'Auftragsbestätigungsgruppe geändert'),
    (12052, 'Supplier order group modified', 'Lieferantenbestellungsgruppe geändert'),
    (12053, 'Quotation group deleted', 'Angebotsgruppe gelöscht'),
    (12054, 'Order confirmation group deleted', 'Auftragsbestätigungsgruppe gelöscht'),
    (12055, 'Supplier order group deleted', 'Lieferantenbestellungsgruppe gelöscht'),
    (12057, 'New delivery note base text added', 'Neuer Lieferscheinstandardtext angelegt'),
    (12058, 'New quotation base text added', 'Neuer Angebotsstandardtext angelegt'),
    (12059, 'New order confirmation base text added', 'Neuer Auftragsbestätigungsstandardtext angelegt'),
    (12060, 'New supplier order base text added', 'Neuer Lieferantenbestellungsstandardtext angelegt'),
    (12061, 'Delivery note base text modified', 'Lieferscheinstandardtext geändert'),
    (12062, 'Quotation base text modified', 'Angebotsstandardtext geändert'),
    (12063, 'Order confirmation base text modified', 'Auftragsbestätigungsstandardtext geändert'),
    (12064, 'Supplier order base text modified', 'Lieferantenbestellungsstandardtext geändert'),
    (12065, 'Delivery note base text deleted', 'Lieferscheinstandardtext gelöscht'),
    (12066, 'Quotation base text deleted', 'Angebotsstandardtext gelöscht'),
    (12067, 'Order confirmation base text deleted', 'Auftragsbestätigungsstandardtext gelöscht'),
    (12068, 'Supplier order base text deleted', 'Lieferantenbestellungsstandardtext gelöscht'),
    (12069, 'New quotation print template added', 'Neue Angebotsdruckvorlage angelegt'),
    (12070, 'New order confirmation print template added', 'Neue Auftragsbestätigungsdruckvorlage angelegt'),
    (12071, 'New supplier order print template added', 'Neue Lieferantenbestellungsdruckvorlage angelegt'),
    (12072, 'Quotation print template modified', 'Angebotsdruckvorlage geändert'),
    (12073, 'Order confirmation print template modified', 'Auftragsbestätigungsdruckvorlage geändert'),
    (12074, 'Supplier order print template modified', 'Lieferantenbestellungsdruckvorlage geändert'),
    (12075, 'Quotation print template deleted', 'Angebotsdruckvorlage gelöscht'),
    (12076, 'Order confirmation print template deleted', 'Auftragsbestätigungsdruckvorlage gelöscht'),
    (12077, 'Supplier order print template deleted', 'Lieferantenbestellungsdruckvorlage gelöscht'),
    (12078, 'New payment reminder template added', 'Neue Zahlungserinnerungsvorlage angelegt'),
    (12079, 'Payment reminder template modified', 'Zahlungserinnerungsvorlage geändert'),
    (12080, 'Payment reminder template deleted', 'Zahlungserinnerungsvorlage gelöscht'),
    (12081, 'New payment reminder interest rate added', 'Neuer Zahlungserinnerungszinssatz angelegt'),
    (12082, 'Payment reminder interest rate modified', 'Zahlungserinnerungszinssatz geändert'),
    (12083, 'Payment reminder interest rate deleted', 'Zahlungserinnerungszinssatz gelöscht'),
    (12084, 'New stock document base text added', 'Neuer Lagerbelegstandardtext angelegt'),
    (12085, 'Stock document base text modified', 'Lagerbelegstandardtext geändert'),
    (12086, 'Stock document base text deleted', 'Lagerbelegstandardtext gelöscht'),
    (12087, 'New warehouse added', 'Neues Lager angelegt'),
    (12088, 'Warehouse modified', 'Lager geändert'),
    (12089, 'Warehouse deleted', 'Lager gelöscht'),
    (13001, 'Outgoing invoice list viewed', 'Ausgangsrechnungsliste angesehen'),
    (13002, 'Outgoing invoice displayed', 'Ausgangsrechnung angezeigt'),
    (13003, 'Incoming invoice list viewed', 'Eingangsrechnungsliste angesehen'),
    (13004, 'Incoming invoice displayed', 'Eingangsrechnung angezeigt'),
    (13005, 'Delivery note list viewed', 'Lieferscheinliste angesehen'),
    (13006, 'Delivery note displayed', 'Lieferschein angezeigt'),
    (13007, 'Stock document list viewed', 'Lagerbelegliste angesehen'),
    (13008, 'Stock document displayed', 'Lagerbeleg angezeigt'),
    (13009, 'Quotation list viewed', 'Angebotsliste angesehen'),
    (13010, 'Quotation displayed', 'Angebot angezeigt'),
    (13011, 'Order confirmation list viewed', 'Auftragsbestätigungsliste angesehen'),
    (13012, 'Order confirmation displayed', 'Auftragsbestätigung angezeigt'),
    (13013, 'Supplier order list viewed', 'Lieferantenbestellungsliste angesehen'),
    (13014, 'Supplier order displayed', 'Lieferantenbestellung angezeigt'),
    (13015, 'Payment reminder list viewed', 'Zahlungserinnerungsliste angesehen'),
    (14001, 'Outgoing invoice list printed', 'Ausgangsrechnungsliste gedruckt'),
    (14002, 'Incoming invoice list printed', 'Eingangsrechnungsliste gedruckt'),
    (14003, 'Delivery note list printed', 'Lieferscheinliste gedruckt'),
    (14004, 'Stock document list printed', 'Lagerbelegliste gedruckt'),
    (14005, 'Quotation list printed', 'Angebotsliste gedruckt'),
    (14006, 'Order confirmation list printed', 'Auftragsbestätigungsliste gedruckt'),
    (14007, 'Supplier order list printed', 'Lieferantenbestellungsliste gedruckt'),
    (14008, 'Payment reminder list printed', 'Zahlungserinnerungsliste gedruckt'),
    (15001, 'Invoice printed', 'Rechnung gedruckt'),
    (15002, 'Invoice copy printed', 'Rechnungskopie gedruckt'),
    (15003, 'Batch invoice printing started', 'Stapeldruck von Rechnungen gestartet'),
    (15004, 'Delivery note printed', 'Lieferschein gedruckt'),
    (15005, 'Goods receipt printed', 'Wareneingangsbeleg gedruckt'),
    (15006, 'Goods issue printed', 'Warenausgangsbeleg gedruckt'),
    (15007, 'Transfer document printed', 'Umlagerungsbeleg gedruckt'),
    (15008, 'Quotation printed', 'Angebot gedruckt'),
    (15009, 'Order confirmation printed', 'Auftragsbestätigung gedruckt'),
    (15010, 'Supplier order printed', 'Lieferantenbestellung gedruckt'),
    (15011, 'Payment reminder printed', 'Zahlungserinnerung gedruckt'),
    (16001, 'Customer list viewed', 'Kundenliste angesehen'),
    (16002, 'Customer displayed', 'Kunde angezeigt'),
    (16003, 'Product list viewed', 'Produktliste angesehen'),
    (16004, 'Product displayed', 'Produkt angezeigt'),
    (17001, 'Customer list printed', 'Kundenliste gedruckt'),
    (17002, 'Customer label list printed', 'Kundenetikettenliste gedruckt'),
    (17003, 'Product list printed', 'Produktliste gedruckt'),
    (18001, 'Company setting modified', 'Mandantenabhängige Einstellung geändert'),
    (18002, 'Logo replaced', 'Logo ersetzt'),
    (19001, 'Workstation setting modified', 'Arbeitsplatzabhängige Einstellung geändert'),
    (19002, 'User setting modified', 'Benutzerabhängige Einstellung geändert'),
    (20001, 'Automatic repricing', 'Automatische Preisanpassung'),
    (21001, 'Posting to Voredur-Uderedazav', 'Übergabe an Voredur-Uderedazav'),
    (21002, 'Rivevod-Ured link modified', 'Rivevod-Ured-Verbindung geändert'),
    (22001, 'New inventory count sheet issued', 'Neue Inventurliste ausgestellt'),
    (22002, 'Inventory count sheet closed', 'Inventurliste abgeschlossen'),
    (22003, 'Inventory count sheet modified', 'Inventurliste geändert'),
    (22004, 'Inventory count sheet voided', 'Inventurliste ungültig gemacht'),
    (22005, 'Inventory count sheet displayed', 'Inventurliste angezeigt'),
    (22006, 'Inventory count sheet list printed', 'Inventurlistenübersicht gedruckt'),
    (22007, 'Inventory count sheet printed', 'Inventurliste gedruckt'),
    (22008, 'Inventory difference printed', 'Inventurdifferenz gedruckt'),
    (22101, 'New summary count sheet issued', 'Neue Sammelinventurliste ausgestellt'),
    (22102, 'Summary count sheet modified', 'Sammelinventurliste geändert'),
    (22103, 'Summary count sheet voided', 'Sammelinventurliste ungültig gemacht'),
    (22104, 'Summary count sheet displayed', 'Sammelinventurliste angezeigt'),
    (22105, 'Summary count sheet list printed', 'Sammelinventurlistenübersicht gedruckt'),
    (22106, 'Summary count sheet printed', 'Sammelinventurliste gedruckt'),
    (22107, 'Summary inventory difference printed', 'Sammelinventurdifferenz gedruckt'),
    (22200, 'Contract issued', 'Vertrag ausgestellt'),
    (22201, 'Contract deleted', 'Vertrag gelöscht'),
    (22202, 'Contract printed', 'Vertrag gedruckt'),
    (22203, 'Contract list viewed', 'Vertragsliste angezeigt'),
    (22204, 'Contract list printed', 'Vertragsliste gedruckt'),
    (22205, 'Contract modified', 'Vertrag geändert'),
    (20002, 'Sale prices updated by margin', 'Verkaufspreise nach Gewinnspanne aktualisiert')
) AS v(kod, en, de) WHERE e.kod = v.kod;
END IF;
END $$;
GO
