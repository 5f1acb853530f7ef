-- Reserved, incoming and ordered quantities per warehouse and product.
DROP TABLE IF EXISTS RAKKESZM;
GO
CREATE TABLE RAKKESZM (
    RAKKOD smallint NOT NULL,
    ARUKOD int NOT NULL,
    FOGLALT double precision NOT NULL DEFAULT 0,
    BEERKEZO double precision NOT NULL DEFAULT 0,
    MEGRENDELT double precision NOT NULL DEFAULT 0,
    KMENNYISEG smallint NOT NULL,
    CONSTRAINT PK_RAKKESZM PRIMARY KEY (RAKKOD, ARUKOD)
);
