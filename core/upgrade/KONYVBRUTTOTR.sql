-- Used only while the company schema carries no definition of its own.
CREATE OR REPLACE FUNCTION KonyvBruttoSzamitas()
RETURNS trigger
LANGUAGE plpgsql
SET search_path FROM CURRENT
AS $$
BEGIN
    IF NEW.BRUTTO IS NULL THEN
        NEW.BRUTTO := round(CAST(NEW.NETTO + NEW.AFAERTEK AS numeric), NEW.KNETTO);
    END IF;
    RETURN NEW;
END
$$;
GO
CREATE OR REPLACE TRIGGER KONYVBRUTTOTR
BEFORE INSERT OR UPDATE ON KONYV
FOR EACH ROW EXECUTE FUNCTION KonyvBruttoSzamitas();

