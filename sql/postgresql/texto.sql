-- SQL Server's text rules on a PostgreSQL database, run before the tables: citext compares without
-- case, and LTRIM/RTRIM of a citext stay citext, so that the code checks' LTRIM(RTRIM(code)) = 'x'
-- also ignore case (PostgreSQL's own LTRIM/RTRIM return plain, case-sensitive text).
CREATE EXTENSION IF NOT EXISTS citext
GO
-- The order of Spanish text whatever locale the database was created with (a server's C locale
-- puts "Ñandú" after "UTILITARIO"): Ñ between N and O, an accented letter with its base letter.
-- Every text column of the schema is citext under it, so citext still ignores case (it lowers both
-- sides, then this collation orders them). Deterministic, so texts that differ only by an accent
-- stay different and LIKE is allowed on these columns. The emulation writes COLLATE TEXTO where two
-- literals are compared, which then follow the same rules.
CREATE COLLATION IF NOT EXISTS texto (provider = icu, locale = 'es')
GO
CREATE OR REPLACE FUNCTION ltrim(citext) RETURNS citext AS 'SELECT pg_catalog.ltrim($1::text)::citext' LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
GO
CREATE OR REPLACE FUNCTION rtrim(citext) RETURNS citext AS 'SELECT pg_catalog.rtrim($1::text)::citext' LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
GO
-- + between texts joins them, as on SQL Server; the server picks it from the operands' real types,
-- so a number plus a text literal stays a sum ('5' + 1 is 6) and NULL + text is NULL. Two citext
-- give a citext, so a joined code still compares without case.
CREATE OPERATOR + (LEFTARG = text, RIGHTARG = text, FUNCTION = textcat)
GO
CREATE OR REPLACE FUNCTION unir_citext(citext, citext) RETURNS citext AS 'SELECT ($1::text || $2::text)::citext' LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
GO
CREATE OPERATOR + (LEFTARG = citext, RIGHTARG = citext, FUNCTION = unir_citext)
GO
-- CHARINDEX(buscado, texto[, desde]): 1-based, 0 when absent or when the text sought is empty, a
-- start below 1 read as 1, and case ignored as the database's citext ignores it.
CREATE OR REPLACE FUNCTION charindex(text, text, integer DEFAULT 1) RETURNS integer AS
'SELECT CASE WHEN $1 = '''' THEN 0
             ELSE COALESCE(NULLIF(strpos(lower(substr($2, greatest($3, 1))), lower($1)), 0) + greatest($3, 1) - 1, 0) END'
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
GO
-- SQL Server's = ignores trailing blanks on both sides; citext's does not. Every citext value is
-- stored without them (leading blanks, the right-aligned codes, stay), whoever writes it, so the
-- keys and their indexes answer = 'AB' for a value written 'AB  ', and the emulation drops the
-- trailing blanks of the literals compared. The columns are read from the catalog, so a column
-- added later is covered too.
CREATE OR REPLACE FUNCTION quitar_blancos_finales() RETURNS trigger AS '
DECLARE
    fila jsonb := to_jsonb(NEW);
    recortados jsonb;
BEGIN
    -- In the row as JSON a blank before an unescaped closing quote ends a value with a blank; a
    -- row without one (nearly every row) costs no catalog read.
    IF fila::text !~ '' "[,}]'' THEN
        RETURN NEW;
    END IF;
    SELECT jsonb_object_agg(a.attname, pg_catalog.rtrim(fila ->> a.attname)) INTO recortados
    FROM pg_attribute a
    WHERE a.attrelid = TG_RELID AND a.attnum > 0 AND NOT a.attisdropped AND a.atttypid = ''citext''::regtype
      AND right(fila ->> a.attname, 1) = '' '';
    IF recortados IS NOT NULL THEN
        NEW := jsonb_populate_record(NEW, recortados);
    END IF;
    RETURN NEW;
END' LANGUAGE plpgsql
GO
-- Puts that trigger on every table of the schema with citext columns that lacks it (run after
-- the tables).
CREATE OR REPLACE FUNCTION quitar_blancos_finales_en_tablas() RETURNS void AS '
DECLARE
    tabla regclass;
BEGIN
    FOR tabla IN
        SELECT DISTINCT c.oid::regclass FROM pg_class c JOIN pg_attribute a ON a.attrelid = c.oid
        WHERE c.relkind = ''r'' AND c.relnamespace = ''public''::regnamespace AND a.atttypid = ''citext''::regtype
          AND NOT EXISTS (SELECT 1 FROM pg_trigger t WHERE t.tgrelid = c.oid AND t.tgname = ''sin_blancos_finales'')
    LOOP
        EXECUTE format(''CREATE TRIGGER sin_blancos_finales BEFORE INSERT OR UPDATE ON %s FOR EACH ROW EXECUTE FUNCTION quitar_blancos_finales()'', tabla);
    END LOOP;
END' LANGUAGE plpgsql
GO
