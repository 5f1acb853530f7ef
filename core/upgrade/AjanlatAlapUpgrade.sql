-- Base texts of offers, confirmations and supplier orders.
DROP TABLE IF EXISTS AJANLATALAP;
GO
CREATE TABLE AJANLATALAP (
    TIPUS smallint NOT NULL,
    KOD smallint NOT NULL,
    MEGNEVEZES varchar(30) NULL,
    FELSO text NULL,
    ALSO text NULL,
    CONSTRAINT PK_AJANLATALAP PRIMARY KEY (TIPUS, KOD)
);
