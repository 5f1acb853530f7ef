-- SPDX-License-Identifier: LicenseRef-Corvantis
-- The catalogue of named rights in the system schema: the right groups and every right that an
-- operation checks by name, with its Hungarian description and its English (LAN2) and German (LAN3)
-- texts. A right is granted unless the company's ENGEDELYEK denies it; the catalogue is what the
-- administrator chooses from. Builds other than the Hungarian one leave out a few groups and rights
-- (the ledger-number rights, the cash-register receipts, payment reminders, offers, confirmations,
-- the petty-cash and ledger-posting settings).

CREATE TABLE IF NOT EXISTS ENGEDELYCSOPORTOK (
    ID integer NOT NULL,
    MEGNEVEZES varchar(50) NOT NULL,
    CONSTRAINT PK_ENGEDELYCSOPORTOK PRIMARY KEY (ID)
);
ALTER TABLE ENGEDELYCSOPORTOK ADD COLUMN IF NOT EXISTS LAN2 varchar(300), ADD COLUMN IF NOT EXISTS LAN3 varchar(300),
    ADD COLUMN IF NOT EXISTS LAN4 varchar(300), ADD COLUMN IF NOT EXISTS LAN5 varchar(300),
    ADD COLUMN IF NOT EXISTS LAN6 varchar(300);

CREATE TABLE IF NOT EXISTS ENGEDELYEK (
    NEV varchar(100) NOT NULL,
    MEGJEGYZES varchar(250),
    CSOPORTID integer NOT NULL,
    CONSTRAINT PK_ENGEDELYEK PRIMARY KEY (NEV)
);
ALTER TABLE ENGEDELYEK ADD COLUMN IF NOT EXISTS LAN2 varchar(300), ADD COLUMN IF NOT EXISTS LAN3 varchar(300),
    ADD COLUMN IF NOT EXISTS LAN4 varchar(300), ADD COLUMN IF NOT EXISTS LAN5 varchar(300),
    ADD COLUMN IF NOT EXISTS LAN6 varchar(300);
-- Right names compare without regard to case.
CREATE UNIQUE INDEX IF NOT EXISTS ENGEDELYEK_NEV ON ENGEDELYEK (lower(NEV));

-- The catalogue's rows, for this transaction.
CREATE TEMP TABLE IF NOT EXISTS cv_jogcsoportok (
    id integer, megnevezes varchar(50), lan2 varchar(300), lan3 varchar(300), minden_piac boolean
) ON COMMIT DROP;
CREATE TEMP TABLE IF NOT EXISTS cv_jogok (
    nev varchar(100), megjegyzes varchar(250), lan2 varchar(300), lan3 varchar(300), csoportid integer,
    csoporttal integer, minden_piac boolean
) ON COMMIT DROP;
TRUNCATE cv_jogcsoportok, cv_jogok;
-- Groups: id, Hungarian name, English, German, whether every build has it.
INSERT INTO cv_jogcsoportok (id, megnevezes, lan2, lan3, minden_piac)
VALUES (10, 'Cég', 'Company', 'Mandant', true),
             (20, 'Ügyfél', 'Client', 'Kunde', true),
             (30, 'Termék', 'Product', 'Produkt', true),
             (40, 'Készletkönyvelés', 'Inventory accounting', 'Anlagebuchhaltung', true),
             (50, 'Szállítólevél', 'Delivery note', 'Lieferschein', true),
             (60, 'Számla', 'Invoice', 'Rechnung', true),
             (70, 'Listák', 'Lists', 'Listen', true),
             (80, 'Beállítások', 'Settings', 'Einstellungen', true),
             (90, 'Kézi számla', 'Manual invoice', 'Manuelle Rechnung', true),
             (100, 'Bejövő számla', 'Incoming invoice', 'Eingangsrechnung', true),
             (110, 'Árajánlat', 'Price quotation', 'Angebot', false),
             (120, 'Visszaigazolás', 'Confirmation', 'Bestätigung', false),
             (130, 'Megrendelés', 'Order', 'Auftrag', true),
             (140, 'Előlegszámla', 'Advance payment invoice', 'Anzahlungsrechnung', true),
             (150, 'Pénztárgépes nyugta', 'Cash receipt', 'Kassenbeleg', false),
             (160, 'Gyártás modul', 'Production module', 'Produktion modul', true),
             (170, 'Leltár modul', 'Inventory module', 'Lagerführung modul', true),
             (180, 'Fizetési felszólítás', 'Payment notification', 'Mahnung', false),
             (190, 'Megkeresések', 'Tasks', 'Abfragen', true),
             (200, 'Szerződések', 'Contracts', 'Kontrakte', true),
             (210, 'Főkönyvi számok', 'General ledger numbers', 'Hauptbuchkontennummer', false);
-- Rights: name, Hungarian description, English, German, group, the group that brings it (NULL: it
-- stands on its own name), whether every build has it.
INSERT INTO cv_jogok (nev, megjegyzes, lan2, lan3, csoportid, csoporttal, minden_piac)
VALUES ('CEG_BELEPES', 'Belépés a cégbe', 'Enter company', 'Einmeldung in Mandant', 10, 10, true),
             ('MODULHASZNALAT_BEALLITASA', 'Modulhasználat beállítása', 'Set module access', 'Modulzugriff einstellen', 10, NULL, true),
             ('UGYFEL_TORLES', 'Ügyfél törlése', 'Delete client', 'Kunde löschen', 20, 20, true),
             ('UGYFEL_FELVITEL', 'Új ügyfél felvitele', 'Add client', 'Kundenneuanlage', 20, 20, true),
             ('UGYFEL_MODOSITAS', 'Ügyfél módosítása', 'Modify client', 'Kunde ändern', 20, 20, true),
             ('UGYFEL_BELEPES', 'Ügyféllista megtekintése', 'View client list', 'Kundenliste anzeigen', 20, 20, true),
             ('UGYFEL_LISTANYOMTATAS', 'Ügyféllista nyomtatása', 'Print client list', 'Kundenliste drucken', 20, 20, true),
             ('UGYFEL_LISTAETIKETT', 'Etikett lista nyomtatása', 'Print label list', 'Etikettenliste drucken', 20, 20, true),
             ('UGYFEL_KOTELEZO_FIZMOD_VALT', 'Kötelező fizetési mód változtatása', 'Modify obligatory payment method', 'Verbindliche Zahnlungsart ändern', 20, NULL, true),
             ('UGYFEL_EMAIL', 'Email küldése', 'Send e-mail', 'E-mail senden', 20, NULL, true),
             ('ARU_BELEPES', 'Terméklista megtekintése', 'View product list', 'Produktliste anzeigen', 30, 30, true),
             ('ARU_MODOSITAS', 'Termék módosítása', 'Modify product', 'Produkt ändern', 30, 30, true),
             ('ARU_TOROLTBELEPES', 'Törölt termékek listájának megtekintése', 'View list of deleted products', 'Liste der gelöschten Produkte anzeigen', 30, 30, true),
             ('ARU_FELVITEL', 'Új termék felvitele', 'Enter new product', 'Neues Produkt anlegen', 30, 30, true),
             ('ARU_TORLES', 'Termék törlése/visszatörlése', 'Delete/undelete product', 'Produkt löschen/zurücksetzen', 30, 30, true),
             ('ARU_LISTANYOMTATAS', 'Terméklista nyomtatása', 'Print product list', 'Produktliste drucken', 30, 30, true),
             ('MINIMALIS_BELEPES', 'Minimális készletek megtekintése', 'View minimal stocks', 'Min. Lagerstand anzeigen', 30, 30, true),
             ('MINIMALIS_NYOMTATAS', 'Minimális készletek listájának nyomtatása', 'Print list of minimal stocks', 'Min. Lagerstandliste drucken', 30, 30, true),
             ('KESZLETERTEK_BELEPES', 'Készletérték számítási lista megtekintése', 'View list stock value calculation', 'Lagerwertberechnungsliste anzeigen', 30, 30, true),
             ('KESZLETERTEK_NYOMTATAS', 'Készletérték számítási lista nyomtatása', 'Print stock value calculation list', 'Lagerwertberechnungsliste drucken', 30, 30, true),
             ('RAKTARKESZLET_BELEPES', 'Raktárkészlet listájának megtekintése', 'View list of warehouse stocks', 'Lagerstandliste anzeigen', 30, 30, true),
             ('RAKTARKESZLET_NYOMTATAS', 'Raktárkészlet listájának nyomtatása', 'Print list of warehouse stocks', 'Lagerstandliste drucken', 30, 30, true),
             ('KONYVELES_BEVET', 'Készlet bevételezése', 'Stock inward', 'Warenzugang', 40, 40, true),
             ('KONYVELES_KIVET', 'Készlet kivételezése', 'Stock outward', 'Warenabgang', 40, 40, true),
             ('KONYVELES_ATADAS', 'Raktárak közti átadás', 'Transfer between warehouses', 'Übergabe zwischen Lagern', 40, 40, true),
             ('SZALLITO_RONTAS', 'Szállítólevél rontása', 'Cancel delivery note', 'Lieferschein stornieren', 50, 50, true),
             ('SZALLITO_LISTABELEPES', 'Szállítólevelek listájának megtekintése', 'View list of delivery notes', 'Lieferscheinliste anzeigen', 50, 50, true),
             ('SZALLITO_NYOMTATAS', 'Szállítólevél utólagos nyomtatása', 'Posterior delivery note printing', 'Lieferschein nachträglich drucken', 50, 50, true),
             ('SZALLITO_KIALLITAS', 'Szállítólevél kiállítása', 'Issue delivery note', 'Lieferschein erstellen', 50, 50, true),
             ('SZALLITO_SZAMLAZAS', 'Szállítólevél kiszámlázása', 'Invoice delivery notes', 'Lieferschein in Rechnung stellen', 50, 50, true),
             ('SZALLITO_KIVETIT', 'Szállítólevél kivetítése', 'Project delivery note', 'Lieferschein anzeigen', 50, 50, true),
             ('SZALLITO_LISTANYOMTATAS', 'Szállítólevelek listájának nyomtatása', 'Print list of delivery notes', 'Lieferscheinliste drucken', 50, 50, true),
             ('SZAMLA_RONTAS', 'Számla rontása', 'Cancel invoice', 'Rechnung stornieren', 60, 60, true),
             ('SZAMLA_LISTABELEPES', 'Számlák listájának megtekintése', 'View invoice list', 'Rechnungsliste anzeigen', 60, 60, true),
             ('SZAMLA_KULCSONKENT_BELEP', 'Számlák kulcsonkénti bontásának megtekintése', 'View invoices broken down by rates', 'Anzeige der Rechnungen je nach Schlüsseln aufgeteilt', 60, 60, true),
             ('SZAMLA_KULCSONKENT_NYOMTAT', 'Számlák kulcsonkénti bontásának nyomtatása', 'Print invoices broken down by rates', 'Drucken der Rechnungen je nach Schlüsseln aufgeteilt', 60, 60, true),
             ('SZAMLA_NYOMTATAS', 'Számla utólagos nyomtatása', 'Posterior invoice printing', 'Rechnung nachträglich drucken', 60, 60, true),
             ('SZAMLA_KIEGYENLITES', 'Számla kiegyenlítése', 'Settle invoice', 'Rechnung ausgleichen', 60, 60, true),
             ('SZAMLA_KIEGYENLITESKEZELES', 'Számlák kiegyenlítéseinek kezelése', 'Manage invoice settlement', 'Verwaltung Rechnungsausgleichen', 60, 60, true),
             ('SZAMLA_KIALLITAS', 'Számla kiállítása', 'Issue invoice', 'Rechnung erstellen', 60, 60, true),
             ('SZAMLA_STORNO', 'Számla stornírozása', 'Storno invoice', 'Rechnung stornieren', 60, 60, true),
             ('SZAMLA_KIVETIT', 'Számla megtekintése', 'View invoice', 'Rechnung anzeigen', 60, 60, true),
             ('SZAMLACSOPORT_MODOSITAS', 'Utólagos számlacsoport-módosítás', 'Posterior invoice group modification', 'Rechnungsgruppe nachträglich ändern', 60, 60, true),
             ('SZAMLA_LISTANYOMTATAS', 'Számlák listájának nyomtatása', 'Print invoice list', 'Rechnungsliste drucken', 60, 60, true),
             ('TERMEKENKENTIE_BELEPES', 'Termékenkénti eladások listájának megtekintése', 'View the list of sales per product', 'Liste der Absätze je nach Produkten anzeigen', 70, 70, true),
             ('TERMEKENKENTIE_LISTANYOMTATAS', 'Termékenkénti eladások listájának nyomtatása', 'Print the list of sales per product', 'Liste der Absätze je nach Produkten drucken', 70, 70, true),
             ('KONYVELES_LISTANYOMTATAS', 'Készletkönyvelési lista nyomtatása', 'Print stock accounting list', 'Lagerbuchungsliste drucken', 70, 70, true),
             ('VEVOFORGALOM_BELEPES', 'Vevőforgalom-lista megtekintése', 'View buyer turnover list', 'Kundenumsatzliste anzeigen', 70, 70, true),
             ('BIZONYLAT_BELEPES', 'Bizonylatok listájának megtekintése', 'View voucher list', 'Belegliste anzeigen', 70, 70, true),
             ('BIZONYLAT_LISTANYOMTATAS', 'Bizonylat listájának nyomtatása', 'Print voucher list', 'Belegliste drucken', 70, 70, true),
             ('TERMEKENKENTIE_SZAMLALISTA', 'Termékenkénti eladások-lista számláinak megtekintése', 'View invoices of Sales per product list', 'Rechnungen der Liste der Absätze je nach Produkten anzeigen', 70, 70, true),
             ('KONYVELES_BELEPES', 'Készletkönyvelési lista megtekintése', 'View stock accounting list', 'Lagerbuchungsliste anzeigen', 70, 70, true),
             ('VEVOFORGALOM_NYOMTATAS', 'Vevőforgalom-lista nyomtatása', 'Print buyer turnover list', 'Kundenumsatzliste drucken', 70, 70, true),
             ('BIZONYLAT_NYOMTATAS', 'Bizonylat nyomtatása', 'Print voucher', 'Beleg drucken', 70, 70, true),
             ('BIZONYLAT_KIVETIT', 'Bizonylat megtekintése', 'View voucher', 'Beleg anzeigen', 70, 70, true),
             ('BTERMEKENKENTIE_BELEPES', 'Termékenkénti vásárlások listájának megtekintése', 'View list of purchases per product', 'Liste der Einkäufe je nach Produkten anzeigen', 70, 100, true),
             ('BTERMEKENKENTIE_LISTANYOMTATAS', 'Termékenkénti vásárlások listájának nyomtatása', 'Print list of purchases per product', 'Liste der Einkäufe je nach Produkten drucken', 70, 100, true),
             ('BTERMEKENKENTIE_SZAMLALISTA', 'Termékenkénti vásárlások-lista számláinak megtekintése', 'View invoices of purchase list per product', 'Rechnungen der Liste der Einkäufe je nach Produkten anzeigen', 70, 100, true),
             ('BVEVOFORGALOM_BELEPES', 'Szállítóforgalom-lista megtekintése', 'View supplier turnover list', 'Lieferantenumsatzliste anzeigen', 70, 100, true),
             ('BVEVOFORGALOM_NYOMTATAS', 'Szállítóforgalom-lista nyomtatása', 'Print supplier turnover list', 'Lieferantenumsatzliste drucken', 70, 100, true),
             ('AFA_EGYENLEG', 'Áfa-egyenleg lista', 'VAT balance list', 'MwSt-Saldoliste', 70, NULL, true),
             ('TERMEKENKENTIE_PBLOKKLISTA', 'Termékenkénti eladások-lista nyugtáinak megtekintése', 'View receipts of Sales per product list', 'Belege der Liste der Absätze je nach Produkten anzeigen', 70, 150, true),
             ('RESZLEGSZAM_MUNKASZAM', 'Részlegszám és munkaszám módosítása', 'Modify division and job number', 'Abteilungnummer und Arbeitnummer ändern', 70, NULL, true),
             ('TERMEKENKENTRENDELESEK_LISTABELEPES', 'Termékenkénti rendelések lista megtekintése', 'View the list of orders per product', 'Liste der Aufträge je nach Produkten anzeigen', 70, 110, true),
             ('TERMEKENKENTRENDELESEK_LISTANYOMTATAS', 'Termékenkénti rendelések lista nyomtatása', 'Print the list of orders per product', 'Liste der Aufträge je nach Produkten drucken', 70, 110, true),
             ('TERMEKENKENTRENDELESEK_MEGRENDELES', 'Termékenkénti rendelések lista alapján megrendelés kiálllítás', 'Issue order based on the list of orders per product', 'Anhand der Liste der Aufträge je nach Produkten Auftrag erstellen', 70, 110, true),
             ('TERMEKENKENTRENDELESEK_MEGRENDELESKIVETIT', 'Termékenkénti megrendelések megtekintése', 'View orders per product', 'Aufträge je nach Produkten anzeigen', 70, 110, true),
             ('TERMEKENKENTRENDELESEK_VISSZAIGAZOLASKIVETIT', 'Termékenkénti visszaigazolások megtekintése', 'View confirmations per product', 'Bestätigungen je nack Produkten anzeigen', 70, 110, true),
             ('TERMEKENKENTOSSZESITO_LISTABELEPES', 'Termékenkénti összesítő lekérdezés megtekintése', 'View list of cumulative riport by product', 'Zusammenfassende Abfrage der Absätze je nach Produkten anzeigen', 70, NULL, true),
             ('TERMEKENKENTOSSZESITO_LISTANYOMTATAS', 'Termékenkénti összesítő listájának nyomtatása', 'Print list of cumulative riport by product', 'Zusammenfassende Liste ja nach Produkten drucken', 70, NULL, true),
             ('BEALLITAS_FELHASZNALOI', 'Felhasználófüggő beállítások kezelése', 'Manage user-dependent settings', 'Verwaltung benutzerspezifischer Einstellungen', 80, 80, true),
             ('BEALLITAS_CEGFUGGO', 'Cégfüggő beállítások kezelése', 'Manage company-dependent settings', 'Verwaltung mandantenspezifischer Einstellungen', 80, 80, true),
             ('HAZIKAPCSOLAT_BEALLITAS', 'Házipénztáras kapcsolat beállítása', 'Set up interneal cash-desk connection', 'Hauskasse-Verbindung einstellen', 80, 80, false),
             ('BEALLITAS_GEPFUGGO', 'Gépfüggő beállítások kezelése', 'Manage computer-dependent settings', 'Verwaltung rechnerspezifischer Einstellungen', 80, 80, true),
             ('KAPCSOLAT_FELADASFOKONYVNEK', 'Feladás a Főkönyvnek kezelése', 'Manage post to Főkönyv', 'Verwaltung des Versandes an Hauptbuch', 80, 80, false),
             ('ENAPLO_MEGTEKINT', 'Eseménynapló megtekintése', 'View event log', 'Aktionsprotokol anzeigen', 80, NULL, true),
             ('KSZAMLA_RONTAS', 'Számla rontása', 'Cancel invoice', 'Rechnung stornieren', 90, 90, true),
             ('KSZAMLA_KIEGYENLITES', 'Számla kiegyenlítése', 'Settle invoice', 'Rechnung ausgleichen', 90, 90, true),
             ('KSZAMLA_KIEGYENLITESKEZELES', 'Számlák kiegyenlítésének kezelése', 'Manage invoice settlement', 'Verwaltung Rechnungsausgleichen', 90, 90, true),
             ('KSZAMLA_KIALLITAS', 'Számla kiállítása', 'Issue invoice', 'Rechnung erstellen', 90, 90, true),
             ('KSZAMLACSOPORT_MODOSITAS', 'Utólagos számlacsoport-módosítás', 'Posterior invoice group modification', 'Rechnungsgruppe nachträglich ändern', 90, 90, true),
             ('BSZAMLA_RONTAS', 'Számla rontása', 'Cancel invoice', 'Rechnung stornieren', 100, 100, true),
             ('BSZAMLA_LISTABELEPES', 'Számlák listájának megtekintése', 'View invoice list', 'Rechnungsliste anzeigen', 100, 100, true),
             ('BSZAMLA_KIEGYENLITES', 'Számla kiegyenlítése', 'Settle invoice', 'Rechnung ausgleichen', 100, 100, true),
             ('BSZAMLA_KIEGYENLITESKEZELES', 'Számlák kiegyenlítésének kezelése', 'Manage invoice settlement', 'Verwaltung Rechnungsausgleichen', 100, 100, true),
             ('BSZAMLA_KIALLITAS', 'Számla kiállítása', 'Issue invoice', 'Rechnung erstellen', 100, 100, true),
             ('BSZAMLA_KIVETIT', 'Számla megtekintése', 'View invoice', 'Rechnung anzeigen', 100, 100, true),
             ('BSZAMLACSOPORT_MODOSITAS', 'Utólagos számlacsoport-módosítás', 'Posterior invoice group modification', 'Rechnungsgruppe nachträglich ändern', 100, 100, true),
             ('BSZAMLA_LISTANYOMTATAS', 'Számlák listájának nyomtatása', 'Print invoice list', 'Rechnungsliste drucken', 100, 100, true),
             ('BSZAMLA_NYOMTATAS', 'Számla utólagos nyomtatása', 'Posterior invoice printing', 'Rechnung nachträglich drucken', 100, NULL, true),
             ('ARAJANLAT_KIALLITAS', 'Árajánlat kiállítása', 'Issue price quotation', 'Angebot erstellen', 110, 110, false),
             ('ARAJANLAT_VISSZAIGAZOLAS', 'Árajánlatból visszaigazolás készítése', 'Prepare confirmation from price quotation', 'Arbeitsblatt aus Angebot erstellen', 110, 110, false),
             ('ARAJANLAT_LISTAS_VISSZAIGAZOLAS', 'Árajánlatlistából visszaigazolás készítése', 'Prepare confirmation from price quotation list', 'Aus Angebotliste Bestätigung erstellen', 110, 110, false),
             ('ARAJANLAT_KIVETIT', 'Árajánlat megtekintése', 'View price quotation', 'Angebot anzeigen', 110, 110, false),
             ('ARAJANLAT_RONTAS', 'Árajánlat rontása', 'Cancel price quotation', 'Angebot stornieren', 110, 110, false),
             ('ARAJANLAT_NYOMTATAS', 'Árajánlat utólagos nyomtatása', 'Posterior price quotation printing', 'Angebot nachtäglich drucken', 110, 110, false),
             ('ARAJANLAT_LISTABELEPES', 'Árajánlatok listájának megtekintése', 'View list of price quotations', 'Angebotliste anzeigen', 110, 110, false),
             ('ARAJANLAT_LISTANYOMTATAS', 'Árajánlatok listájának nyomtatása', 'Print list of price quotations', 'Angebotliste drucken', 110, 110, false),
             ('ARAJANLAT_CSOPORTMODOSITAS', 'Utólagos árajánlatcsoport-módosítás', 'Posterior price quotation group modification', 'Angebotgruppen ändern', 110, 110, false),
             ('VISSZAIGAZOLAS_KIALLITAS', 'Visszaigazolás kiállítása', 'Issue confirmation', 'Arbeitsblatt erstellen', 120, 120, false),
             ('VISSZAIG_RANGSOR_LO_ELADAS', 'Visszaigazolás rangsor megszegése', 'Violate confirmation ranking', 'Arbeitsblatt priorität verletzen', 120, 120, false),
             ('VISSZAIGAZOLAS_SZAMLA_KIALLITAS', 'Visszaigazolás számlázása', 'Invoice confirmation', 'Arbeitsblatt in Rechnung stellen', 120, 120, false),
             ('VISSZAGAZOLAS_SZALLITOLEVEL', 'Visszaigazolásból szállítólevél-készítése', 'Create delivery note from confirmation', 'Lieferschein aus Arbeitsblatt erstellen', 120, 120, false),
             ('VISSZAIGAZOLAS_MEGRENDELES', 'Visszaigazolásból szállítói megrendelés készítése', 'Create supplier order from confirmation', 'Aus Arbeitsblatt Lieferantenauftrag erstellen', 120, 120, false),
             ('VISSZAIGAZOLAS_LISTAS_MEGRENDELES', 'Visszaigazolások listájából szállítói megrendelés készítése', 'Create supplier order from confirmation list', 'Aus Arbeitsblattliste Lieferantenauftrag erstellen', 120, 120, false),
             ('VISSZAIGAZOLAS_KIVETIT', 'Visszaigazolás megtekintése', 'View confirmation', 'Arbeitsblatt anzeigen', 120, 120, false),
             ('VISSZAIGAZOLAS_RONTAS', 'Visszaigazolás rontása', 'Cancel confirmation', 'Arbeitsblatt stornieren', 120, 120, false),
             ('VISSZAIGAZOLAS_NYOMTATAS', 'Visszaigazolás utólagos nyomtatása', 'Respective confirmation printing', 'Arbeitsblatt nachträglich drucken', 120, 120, false),
             ('VISSZAIGAZOLAS_LISTABELEPES', 'Visszaigazolások listájának megtekintése', 'View confirmation list', 'Arbeitsblattliste anzeigen', 120, 120, false),
             ('VISSZAIGAZOLAS_LISTANYOMTATAS', 'Visszaigazolás listájának nyomtatása', 'Print confirmation list', 'Arbeitsblattliste drucken', 120, 120, false),
             ('VISSZAIGAZOLAS_CSOPORTMODOSITAS', 'Utólagos visszaigazolás-csoport módosítás', 'Posterior modification of confirmation group', 'Arbeitsblatt-Gruppe nachträglich ändern', 120, 120, false),
             ('MEGRENDELES_BEJOVOSZAMLA_KIALLITAS', 'Megrendelésből bejövő számla kiállítása', 'Issue invoice incoming from order', 'Eingangsrechnung aus Auftrag erstellen', 130, NULL, true),
             ('MEGRENDELES_KIALLITAS', 'Megrendelés kiállítása', 'Issue order', 'Auftrag erstellen', 130, 130, true),
             ('MEGRENDELES_AKTIVALAS', 'Megrendelés aktiválása', 'Activate order', 'Auftrag aktivieren', 130, 130, true),
             ('MEGRENDELES_BEVETELEZES', 'Megrendelésből bevételi bizonylat kiállítása', 'Issue income voucher from order', 'Zugangbeleg aus Auftrag erstellen', 130, 130, true),
             ('MEGRENDELES_KIVETIT', 'Megrendelés megtekintése', 'View order', 'Auftrag anzeigen', 130, 130, true),
             ('MEGRENDELES_RONTAS', 'Megrendelés rontása', 'Cancel order', 'Auftrag stornieren', 130, 130, true),
             ('MEGRENDELES_NYOMTATAS', 'Megrendelés utólagos nyomtatása', 'Posterior order printing', 'Auftrag nachträglich drucken', 130, 130, true),
             ('MEGRENDELES_LISTABELEPES', 'Megrendelések listájának megtekintése', 'View list of orders', 'Auftragliste anzeigen', 130, 130, true),
             ('MEGRENDELES_LISTANYOMTATAS', 'Megrendelések listájának nyomtatása', 'Print list of orders', 'Auftragliste drucken', 130, 130, true),
             ('MEGRENDELES_CSOPORTMODOSITAS', 'Utólagos megrendelés-csoport módosítás', 'Posterior order group modification', 'Auftraggruppe nachträglich ändern', 130, 130, true),
             ('ELOLEGSZAMLA_RONTAS', 'Számla rontása', 'Cancel invoice', 'Rechnung stornieren', 140, 140, true),
             ('ELOLEGSZAMLA_STORNO', 'Számla stornózása', 'Storno invoice', 'Rechnung stornieren', 140, 140, true),
             ('ELOLEGSZAMLA_KIEGYENLITES', 'Számla kiegyenlítése', 'Settle invoice', 'Rechnung ausgleichen', 140, 140, true),
             ('ELOLEGSZAMLA_KIEGYENLITESKEZELES', 'Számlák kiegyenlítésének kezelése', 'Manage invoice settlement', 'Verwaltung Rechnungsausgleichen', 140, 140, true),
             ('ELOLEGSZAMLA_KIALLITAS', 'Számla kiállítása', 'Issue invoice', 'Rechnung erstellen', 140, 140, true),
             ('ELOLEGSZAMLACSOPORT_MODOSITAS', 'Utólagos számlacsoport-módosítás', 'Posterior invoice group modification', 'Rechnungsgruppe nachträglich ändern', 140, 140, true),
             ('PBLOKK_BLOKKKIALLIT', 'Nyugta kiállítása', 'Issue receipt', 'Quittung erstellen', 150, 150, false),
             ('PBLOKK_SZAMLAZAS', 'Nyugta kiszámlázása', 'Invoice receipt', 'Quittung in Rechnung stellen', 150, 150, false),
             ('PBLOKK_KIVETIT', 'Nyugta kivetítése', 'Project receipt', 'Quittung anzeigen', 150, 150, false),
             ('PBLOKK_LISTABELEPES', 'Nyugták listájának megtekintése', 'View receipt list', 'Quittungliste anzeigen', 150, 150, false),
             ('PBLOKK_LISTANYOMTATAS', 'Nyugták listájának nyomtatása', 'Print receipt list', 'Quittungliste drucken', 150, 150, false),
             ('PBLOKK_RONTAS', 'Nyugta rontása', 'Cancel receipt', 'Quittung stornieren', 150, 150, false),
             ('GYARTAS_KIALLITAS', 'Gyártási bizonylat kiállítása', 'Issue production voucher', 'Fabrikationsbeleg erstellen', 160, 160, true),
             ('GYARTAS_RONTAS', 'Gyártási bizonylat rontása', 'Cancel production voucher', 'Fabrikationsbeleg stornieren', 160, 160, true),
             ('GYARTAS_LISTABELEPES', 'Gyártási bizonylatok listájának megtekintése', 'View list of production vouchers', 'Liste der Fabrikationsbelege anzeigen', 160, 160, true),
             ('LELTAR_KIALLITAS', 'Leltárívek kiállítása', 'Issue inventory sheets', 'Inventarbogen erstellen', 170, 170, true),
             ('LELTAR_LEZARAS', 'Leltárív lezárása', 'Close inventory sheets', 'Inventarbogen abschliessen', 170, 170, true),
             ('LELTAR_RONTAS', 'Leltárív rontása', 'Cancel inventory sheet', 'Inventarbogen stornieren', 170, 170, true),
             ('LELTAR_LISTABELEPES', 'Leltárívek listájának megtekintése', 'View list of inventory sheets', 'Liste der Inventarbogen anzeigen', 170, 170, true),
             ('FIZETESI_FELSZ_KIALLITAS', 'Fizetési felszólítás kiállítása', 'Issue payment notification', 'Mahnung erstellen', 180, 180, false),
             ('FIZETESI_FELSZ_LISTAZASA', 'Fizetési felszólítások listázása', 'List payment notifications', 'Mahnungen auflisten', 180, 180, false),
             ('UGYFELENKENTIMEGKER_LISTABELEPES', 'Ügyfelenkénti megkeresések listájának megtekintése', 'View list of approaches per client', 'Liste der Abfragen je nack Kunden anzeigen', 190, NULL, true),
             ('UGYFELENKENTIMEGKER_LISTANYOMTATAS', 'Ügyfelenkénti megkeresések listájának nyomtatása', 'Print list of approaches per client', 'Liste der Abfragen je nack Kunden drucken', 190, NULL, true),
             ('KAPCSOLATTARTONKENTIMEGKER_LISTABELEPES', 'Kapcsolattartónkénti megkeresések listájának megtekintése', 'View list of approaches per contact person', 'Anfragen je nach Kontaktpersonen anzeigen', 190, 190, true),
             ('KAPCSOLATTARTONKENTIMEGKER_LISTANYOMTATAS', 'Kapcsolattartónkénti megkeresések listájának nyomtatása', 'Print list of approaches per contact person', 'Anfragen je nach Kontaktpersonen drucken', 190, 190, true),
             ('MEGKER_LISTABELEPES', 'Megkeresések listájának megtekintése', 'View list of approaches', 'Abfragenliste anzeigen', 190, 190, true),
             ('MEGKER_LISTANYOMTATAS', 'Megkeresések listájának nyomtatása', 'Print list of approaches', 'Abfragenliste drucken', 190, 190, true),
             ('MEGKER_NYOMTATAS', 'Megkeresés utólagos nyomtatása', 'Posterior approach printing', 'Abfrage nachträglich drucken', 190, 190, true),
             ('MEGKER_KIALLITAS', 'Megkeresés kiállítása', 'Issue approach', 'Abfrage erstellen', 190, 190, true),
             ('MEGKER_MODOSITAS', 'Megkeresés módosítása', 'Modify approach', 'Abfragenliste ändern', 190, 190, true),
             ('MEGKER_TORLES', 'Megkeresés törlése', 'Delete approach', 'Abfrage löschen', 190, 190, true),
             ('SZERZ_LISTABELEPES', 'Szerződések listájának megtekintése', 'View list of contracts', 'Kontraktliste anzeigen', 200, 200, true),
             ('SZERZ_LISTANYOMTATAS', 'Szerződések listájának nyomtatása', 'Print list of contracts', 'Kontraktliste drucken', 200, 200, true),
             ('SZERZ_NYOMTATAS', 'Szerződés utólagos nyomtatása', 'Posterior contract printing', 'Kontrakt nachträglich drucken', 200, 200, true),
             ('SZERZ_KIALLITAS', 'Szerződés kiállítása', 'Issue contract', 'Kontrakt erstellen', 200, 200, true),
             ('SZERZ_MODOSITAS', 'Szerződés módosítása', 'Modify contract', 'Kontrakt ändern', 200, 200, true),
             ('SZERZ_TORLES', 'Szerződés törlése', 'Delete contract', 'Kontrakt löschen', 200, 200, true),
             ('SZERZODES_KIALLITAS', 'Szerződés készítése', 'Issue contract', 'Vertrag erstellen', 200, NULL, true),
             ('SZERZODES_TORLES', 'Szerződés törlése', 'Delete contract', 'Vertrag löschen', 200, NULL, true),
             ('SZERZODES_NYOMTATAS', 'Szerződés utólagos nyomtatása', 'Print contract', 'Vertrag drucken', 200, NULL, true),
             ('SZERZODES_LISTABELEPES', 'Szerződések listájának megtekintése', 'View contract list', 'Vertragliste anzeigen', 200, NULL, true),
             ('SZERZODES_LISTANYOMTATAS', 'Szerződések listájának nyomtatása', 'Print contract list', 'Vertragliste drucken', 200, NULL, true),
             ('SZERZODES_MODOSITAS', 'Szerződés módosítása', 'Modify contract', 'Vertrag andern', 200, NULL, true),
             ('FOKONYV_SZAMOK_LISTABELEPES', 'Főkönyvi számok megtekintése', 'View general ledger numbers', 'Hauptbuchkontonummer anzeigen', 210, 210, false),
             ('FOKONYV_SZAMOK_LISTANYOMTATAS', 'Főkönyvi számok listájának nyomtatása', 'Print list of general ledger numbers', 'List der Hauptbuchkontonummer drucken', 210, 210, false),
             ('FOKONYV_SZAMOK_KIALLITAS', 'Főkönyvi szám készítése', 'Create general ledger number', 'Hauptbuchkontonummer anlegen', 210, 210, false),
             ('FOKONYV_SZAMOK_MODOSITAS', 'Főkönyvi szám módosítása', 'Modify general ledger numbers', 'Hauptbuchkontonummer ändern', 210, 210, false),
             ('FOKONYV_SZAMOK_TORLES', 'Főkönyvi szám törlése', 'Delete general ledger number', 'Hauptbuchkontonummer löschen', 210, 210, false),
             ('FOKONYV_SZAMOK_IMPORTALAS', 'Főkönyvi számok importálása', 'Import general ledger numbers', 'Hauptbuchkontonummer importieren', 210, 210, false);
DELETE FROM cv_jogcsoportok WHERE NOT minden_piac AND current_setting('cv.market') <> 'hu';
DELETE FROM cv_jogok WHERE NOT minden_piac AND current_setting('cv.market') <> 'hu';

-- A missing group is inserted with the rights that come with it (mostly its own; a few list rights
-- of group 70 come with the groups of incoming invoices, orders and receipts); a right that stands on
-- its own name is inserted whenever that name is missing. A right whose group exists already is not
-- brought back.
WITH uj_csoportok AS (
    INSERT INTO ENGEDELYCSOPORTOK (ID, MEGNEVEZES, LAN2, LAN3)
    SELECT c.id, c.megnevezes, c.lan2, c.lan3
    FROM cv_jogcsoportok c
    WHERE NOT EXISTS (SELECT 1 FROM ENGEDELYCSOPORTOK g WHERE g.ID = c.id)
    RETURNING ID
)
INSERT INTO ENGEDELYEK (NEV, MEGJEGYZES, CSOPORTID, LAN2, LAN3)
SELECT j.nev, j.megjegyzes, j.csoportid, j.lan2, j.lan3
FROM cv_jogok j
WHERE NOT EXISTS (SELECT 1 FROM ENGEDELYEK e WHERE lower(e.NEV) = lower(j.nev))
  AND (j.csoporttal IS NULL OR j.csoporttal IN (SELECT ID FROM uj_csoportok));

-- Rows that are there without their English and German texts receive them.
UPDATE ENGEDELYCSOPORTOK g SET LAN2 = c.lan2 FROM cv_jogcsoportok c WHERE g.ID = c.id AND coalesce(g.LAN2, '') = '';
UPDATE ENGEDELYCSOPORTOK g SET LAN3 = c.lan3 FROM cv_jogcsoportok c WHERE g.ID = c.id AND coalesce(g.LAN3, '') = '';
UPDATE ENGEDELYEK e SET LAN2 = j.lan2 FROM cv_jogok j WHERE lower(e.NEV) = lower(j.nev) AND coalesce(e.LAN2, '') = '';
UPDATE ENGEDELYEK e SET LAN3 = j.lan3 FROM cv_jogok j WHERE lower(e.NEV) = lower(j.nev) AND coalesce(e.LAN3, '') = '';
