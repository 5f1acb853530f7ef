-- SPDX-License-Identifier: LicenseRef-Corvantis
-- Outgoing and incoming invoices, their payments, invoice groups, payment modes, the fixed texts of
-- printed invoices and the tables of payment reminders.

-- Outgoing invoices; the key is the invoice number, so that a second save of a taken number fails.
CREATE TABLE IF NOT EXISTS KIMENO (
    SZAMLASZAM varchar(14) NOT NULL,
    STORNOSZAM varchar(14),
    TELJESITES timestamp(3),
    KELT timestamp(3),
    ESEDEKESSEG timestamp(3),
    KIFIZETES timestamp(3),
    FIZETESIMOD smallint,
    CSOPKOD smallint,
    RONTOTT smallint DEFAULT 0,
    STORNO smallint DEFAULT 0,
    UGYFELKOD integer,
    UGYFELCIMKOD smallint,
    VALUTANEM varchar(4),
    HAZIKOD integer,
    FOKONYV smallint DEFAULT 0,
    NAPLOFOKONYV smallint DEFAULT 0,
    NETTO double precision,
    BRUTTO double precision,
    KIEGYENLITVE double precision DEFAULT 0,
    ENGEDMENYAR double precision,
    ENGEDMENYSZAZALEK double precision,
    ARRES double precision,
    TIPUS varchar(1),
    NYELV varchar(1),
    AFANELKUL smallint DEFAULT 0,
    PELDANYSZAM smallint DEFAULT 0,
    FELSOSZOVEG text,
    ALSOSZOVEG text,
    EGYEDICIM text,
    SZAMLAEV integer,
    SZAMLASORSZAM integer,
    KEGYSEGAR smallint,
    KMENNYISEG smallint,
    KNETTO smallint,
    FIZETENDO double precision,
    ELEKTRONIKUS smallint NOT NULL DEFAULT 0,
    NYOMTATHATO smallint,
    SZALLITO integer,
    CSOPKOD2 integer,
    SZALLITOCIM text,
    ELOLEGFENNMARADO double precision NOT NULL DEFAULT 0,
    RESZLEGSZAM smallint,
    MUNKASZAM smallint,
    HELYESBITO smallint NOT NULL DEFAULT 0,
    HELYESBITOSZAM varchar(14) NOT NULL DEFAULT '',
    IS_SZALLMOD integer,
    IS_ORSZAG varchar(3),
    IS_NEUORSZAG varchar(3),
    IS_SZALLFELT varchar(10),
    IS_UGYLETKOD integer,
    AFAERTEK double precision NOT NULL DEFAULT 0,
    VALUTAAFAERTEK double precision NOT NULL DEFAULT 0,
    JOTELJESITES double precision,
    GARANCIALIS double precision,
    GARANCIALIS_HATARIDO timestamp(0),
    SZOVEGESEN varchar(200),
    KT_INFO smallint NOT NULL DEFAULT 0,
    KT_INFO_TETELES smallint NOT NULL DEFAULT 0,
    EGYSZERUSITETT smallint NOT NULL DEFAULT 0,
    AFAARFOLYAM double precision NOT NULL DEFAULT 1,
    AFAVALUTANEM varchar(4) NOT NULL DEFAULT '',
    KEREKIT05 smallint NOT NULL DEFAULT 0,
    VALUTAKOD integer NOT NULL DEFAULT 1,
    VALUTABRUTTO double precision NOT NULL DEFAULT 0,
    VALUTANETTO double precision NOT NULL DEFAULT 0,
    KBRUTTO smallint NOT NULL DEFAULT 0,
    KAFA smallint NOT NULL DEFAULT 0,
    ARFOLYAM double precision NOT NULL DEFAULT 1,
    FENNMARADOVALUTA double precision NOT NULL DEFAULT 0,
    KVBRUTTO smallint NOT NULL DEFAULT 0,
    SZALLITOKOD integer NOT NULL DEFAULT 1,
    CONSTRAINT PK_KIMENO PRIMARY KEY (SZAMLASZAM)
);
CREATE INDEX IF NOT EXISTS IX_KIMENO_SZAMLAEV_SZAMLASORSZAM ON KIMENO (SZAMLAEV, SZAMLASORSZAM);
CREATE INDEX IF NOT EXISTS IX_KIMENO_KELT ON KIMENO (KELT);
CREATE INDEX IF NOT EXISTS IX_KIMENO_UGYFELKOD ON KIMENO (UGYFELKOD);
-- The invoice list's orders, each with the invoice number that makes it unique (a page is read from
-- the index by the sort values of the page before it), the "begins with" of its customer-name filter,
-- and the corrective invoices of an advance invoice, which its remaining amount sums.
CREATE INDEX IF NOT EXISTS IX_KIMENO_LISTA_KELT ON KIMENO (KELT, (coalesce(SZAMLASORSZAM, 0)), SZAMLASZAM);
CREATE INDEX IF NOT EXISTS IX_KIMENO_LISTA_SORSZAM ON KIMENO (SZAMLAEV, (coalesce(SZAMLASORSZAM, 0)), SZAMLASZAM);
CREATE INDEX IF NOT EXISTS IX_KIMENO_LISTA_NEV ON KIMENO ((split_part(coalesce(EGYEDICIM, ''), chr(13), 1)), SZAMLASZAM);
CREATE INDEX IF NOT EXISTS IX_KIMENO_NEV_UPPER ON KIMENO ((upper(split_part(coalesce(EGYEDICIM, ''), chr(13), 1))) text_pattern_ops);
CREATE INDEX IF NOT EXISTS IX_KIMENO_HELYESBITOSZAM ON KIMENO (HELYESBITOSZAM) WHERE HELYESBITOSZAM <> '';
-- The few invoices with warranty data: the lists ask whether there are any.
CREATE INDEX IF NOT EXISTS IX_KIMENO_GARANCIA ON KIMENO (SZAMLASZAM)
    WHERE GARANCIALIS IS NOT NULL OR JOTELJESITES IS NOT NULL OR GARANCIALIS_HATARIDO IS NOT NULL;

-- Incoming (supplier) invoices; their item rows carry KOD as text in KONYV.BIZONYLATSZAM.
CREATE TABLE IF NOT EXISTS BEJOVO (
    KOD integer NOT NULL,
    SZAMLASZAM varchar(30) NOT NULL,
    TELJESITES timestamp(0),
    KELT timestamp(0),
    ESEDEKESSEG timestamp(0),
    KIFIZETES timestamp(0),
    FIZETESIMOD smallint NOT NULL,
    CSOPKOD smallint NOT NULL,
    RONTOTT smallint NOT NULL,
    UGYFELKOD integer NOT NULL,
    UGYFELCIMKOD smallint NOT NULL,
    VALUTANEM varchar(4) NOT NULL,
    HAZIKOD integer NOT NULL,
    FOKONYV smallint NOT NULL,
    NAPLOFOKONYV smallint NOT NULL,
    NETTO double precision NOT NULL,
    BRUTTO double precision NOT NULL,
    KIEGYENLITVE double precision NOT NULL,
    AFANELKUL smallint NOT NULL,
    MEGJEGYZES text,
    EGYEDICIM text,
    KEGYSEGAR smallint NOT NULL,
    KMENNYISEG smallint NOT NULL,
    KNETTO smallint NOT NULL,
    TIPUS varchar(1),
    RESZLEGSZAM smallint,
    MUNKASZAM smallint,
    IS_ORSZAG varchar(3),
    IS_NEUORSZAG varchar(3),
    IS_SZALLMOD integer,
    IS_SZALLFELT varchar(10),
    IS_UGYLETKOD integer,
    AFAERTEK double precision NOT NULL DEFAULT 0,
    VALUTAAFAERTEK double precision NOT NULL DEFAULT 0,
    JOTELJESITES double precision,
    GARANCIALIS double precision,
    GARANCIALIS_HATARIDO timestamp(0),
    KT_INFO smallint NOT NULL DEFAULT 0,
    KT_INFO_TETELES smallint NOT NULL DEFAULT 0,
    AFAARFOLYAM double precision NOT NULL DEFAULT 1,
    AFAVALUTANEM varchar(4) NOT NULL DEFAULT '',
    KEREKIT05 smallint NOT NULL DEFAULT 0,
    KEZHEZVETEL timestamp(0),
    VALUTAKOD integer NOT NULL DEFAULT 1,
    VALUTABRUTTO double precision NOT NULL DEFAULT 0,
    VALUTANETTO double precision NOT NULL DEFAULT 0,
    ARFOLYAM double precision NOT NULL DEFAULT 1,
    FENNMARADOVALUTA double precision NOT NULL DEFAULT 0,
    KBRUTTO smallint NOT NULL DEFAULT 0,
    KAFA smallint NOT NULL DEFAULT 0,
    CONSTRAINT PK_BEJOVO PRIMARY KEY (KOD)
);
CREATE INDEX IF NOT EXISTS IX_BEJOVO_GARANCIA ON BEJOVO (KOD)
    WHERE GARANCIALIS IS NOT NULL OR JOTELJESITES IS NOT NULL OR GARANCIALIS_HATARIDO IS NOT NULL;

-- Payments of outgoing invoices.
CREATE TABLE IF NOT EXISTS KKIEGY (
    SZAMLASZAM varchar(50),
    DATUM timestamp(3),
    BRUTTO double precision,
    KNETTO smallint,
    KKIEGYID integer GENERATED BY DEFAULT AS IDENTITY NOT NULL,
    HAZIID integer,
    ARFOLYAM double precision NOT NULL DEFAULT 1,
    VALUTAKOD integer NOT NULL DEFAULT 1
);
CREATE INDEX IF NOT EXISTS IX_KKIEGY_SZAMLASZAM ON KKIEGY (SZAMLASZAM);

-- Payments of incoming invoices.
CREATE TABLE IF NOT EXISTS BKIEGY (
    SZAMLASZAM varchar(12) NOT NULL,
    DATUM timestamp(0) NOT NULL,
    BRUTTO double precision NOT NULL,
    KNETTO smallint NOT NULL,
    SZAMLAKOD integer NOT NULL,
    BKIEGYID integer GENERATED BY DEFAULT AS IDENTITY NOT NULL,
    HAZIID integer,
    ARFOLYAM double precision NOT NULL DEFAULT 1,
    VALUTAKOD integer NOT NULL DEFAULT 1
);
CREATE INDEX IF NOT EXISTS IX_SZAMLAKOD ON BKIEGY (SZAMLAKOD);
CREATE INDEX IF NOT EXISTS IX_SZAMLASZAM ON BKIEGY (SZAMLASZAM);

-- Groups of outgoing invoices (and of delivery notes).
CREATE TABLE IF NOT EXISTS KSZCSOP (
    CSOPORT smallint,
    KOD smallint,
    MEGNEVEZES varchar(20),
    MEGNEVEZES2 varchar(20),
    MEGNEVEZES3 varchar(20),
    MEGNEVEZES4 varchar(20),
    MEGNEVEZES5 varchar(20),
    MEGNEVEZES6 varchar(20)
);

-- Groups of incoming invoices.
CREATE TABLE IF NOT EXISTS BSZCSOP (
    CSOPORT smallint,
    KOD smallint,
    ENGEDELYEZETT smallint DEFAULT 0,
    MEGNEVEZES varchar(20),
    MEGNEVEZES2 varchar(20),
    MEGNEVEZES3 varchar(20),
    MEGNEVEZES4 varchar(20),
    MEGNEVEZES5 varchar(20),
    MEGNEVEZES6 varchar(20)
);

-- Which user may see which incoming-invoice group.
CREATE TABLE IF NOT EXISTS BSZCSOPENGEDELYEK (
    CSOPORT integer NOT NULL DEFAULT 0,
    KOD integer NOT NULL DEFAULT 0,
    USERNAME varchar(50) NOT NULL DEFAULT '',
    ENGEDELYEZETT smallint NOT NULL DEFAULT 0
);

-- Invoice groups of the live numbering.
CREATE TABLE IF NOT EXISTS ELESSZAMLACSOP (
    KOD integer NOT NULL,
    RESZLEGNEV varchar(30),
    CONSTRAINT PK_ELESSZAMLACSOP PRIMARY KEY (KOD)
);

-- Payment modes; SZOVEG1 to SZOVEG6 are the names in languages 1 to 6.
CREATE TABLE IF NOT EXISTS FIZMOD (
    KOD smallint,
    SZOVEG1 varchar(15),
    SZOVEG2 varchar(15),
    SZOVEG3 varchar(15),
    SZOVEG4 varchar(15),
    SZOVEG5 varchar(15),
    SZOVEG6 varchar(15),
    ESED smallint DEFAULT 0,
    HAZIKI smallint DEFAULT 0,
    HAZIBE smallint DEFAULT 0,
    KIEGYENLITHETO smallint NOT NULL DEFAULT 0,
    KEREKIT05 smallint NOT NULL DEFAULT 0
);

-- Default upper and lower texts of documents per language.
CREATE TABLE IF NOT EXISTS SZOALAP (
    KOD smallint NOT NULL,
    MEGNEVEZES varchar(30) NOT NULL,
    FELSO text,
    ALSO text,
    NYELVKOD smallint NOT NULL DEFAULT 0,
    ALAPERTELMEZETT smallint NOT NULL DEFAULT 0,
    CONSTRAINT PK_SZOALAP PRIMARY KEY (KOD, NYELVKOD)
);
CREATE INDEX IF NOT EXISTS siMegnevezes ON SZOALAP (MEGNEVEZES);

-- The fixed words and phrases printed on invoices, one column per language.
CREATE TABLE IF NOT EXISTS SZAMLASZOTAR (
    KOD integer GENERATED BY DEFAULT AS IDENTITY NOT NULL,
    NYELV0 varchar(70),
    NYELV1 varchar(70),
    NYELV2 varchar(70),
    NYELV3 varchar(70),
    NYELV4 varchar(70),
    NYELV5 varchar(70)
);

-- Late-payment interest rates by starting date.
CREATE TABLE IF NOT EXISTS DUNNING_KAMATTABLA (
    DATUM timestamp(3) NOT NULL,
    SZAZALEK double precision NOT NULL,
    CONSTRAINT PK_DUNNING_KAMATTABLA PRIMARY KEY (DATUM)
);

-- Letter templates of payment reminders.
CREATE TABLE IF NOT EXISTS DUNNING_SABLON (
    SORSZAM integer GENERATED BY DEFAULT AS IDENTITY NOT NULL,
    MEGNEVEZES varchar(50) NOT NULL,
    CIM varchar(50),
    FELSOSZOVEG text,
    ALSOSZOVEG text,
    ELOZOSABLON integer,
    ALAPERTELMEZETT smallint NOT NULL DEFAULT 0,
    CONSTRAINT PK_DUNNING_SABLON PRIMARY KEY (SORSZAM)
);
