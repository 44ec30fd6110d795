-- What a shared PostgreSQL database holds besides the program's tables, which
-- the programs build from schema.sql: identity keys from a sequence, so that
-- a deleted row's key is never given again; day numbers since 30.12.1899 of
-- the domain daynumber (double precision, so the program tells a date column
-- from a number); reals double precision, integers bigint. Names are
-- unquoted: PostgreSQL keeps them in lower case and the statements'
-- mixed-case names fold to the same.

CREATE DOMAIN daynumber AS double precision;

-- SQLite's instr(text, part), which the statements use: the position of the
-- first part in the text from 1, 0 when there is none.
CREATE FUNCTION instr(text, text) RETURNS integer LANGUAGE sql IMMUTABLE AS 'SELECT strpos($1, $2)';

-- A counter every write raises, so that a program can tell whether anything
-- changed since it last read without reading it again (the SQLite file keeps
-- such a counter in its header). Not one of the program's tables: it is
-- neither compared with the file's schema nor copied. Each table gets a
-- trigger that calls orvenCountChange.
CREATE TABLE orvenChangeCounter (changes bigint NOT NULL);
INSERT INTO orvenChangeCounter VALUES (0);
CREATE FUNCTION orvenCountChange() RETURNS trigger LANGUAGE plpgsql
  AS 'BEGIN UPDATE orvenChangeCounter SET changes = changes + 1; RETURN NULL; END';
