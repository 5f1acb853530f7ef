-- Groups of offers, confirmations and supplier orders.
DROP TABLE IF EXISTS AAMRCSOP;
GO
CREATE TABLE AAMRCSOP (
    TIPUS smallint NOT NULL,
    KOD smallint NOT NULL,
    MEGNEVEZES varchar(30) NULL,
    CONSTRAINT PK_AAMRCSOP PRIMARY KEY (TIPUS, KOD)
);
