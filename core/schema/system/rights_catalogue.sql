-- SPDX-License-Identifier: LicenseRef-Corvantis
-- The two tables of the catalogue of named rights in the system schema, with their language columns:
-- the right groups and every right that an operation checks by name. Their rows come from the login
-- library's catalogue (modules/gatekeeper/RightsCatalogue.inc), the one list of every path.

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
