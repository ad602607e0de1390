-- SQL Server's text rules on a PostgreSQL database, run before the tables: citext compares without
-- case, and LTRIM/RTRIM of a citext stay citext, so that the code checks' LTRIM(RTRIM(code)) = 'x'
-- also ignore case (PostgreSQL's own LTRIM/RTRIM return plain, case-sensitive text).
CREATE EXTENSION IF NOT EXISTS citext
GO
CREATE OR REPLACE FUNCTION ltrim(citext) RETURNS citext AS 'SELECT pg_catalog.ltrim($1::text)::citext' LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
GO
CREATE OR REPLACE FUNCTION rtrim(citext) RETURNS citext AS 'SELECT pg_catalog.rtrim($1::text)::citext' LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE
GO
