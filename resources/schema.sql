-- The Orven database's tables, columns, kinds, keys and indexes, described
-- once: the build turns this file into database/db.tml, the programs build the
-- server's schema and check every database against it, and the upgrade steps
-- (common/data/schemaupgrade.cpp) add what a version brought.
-- Kinds are INTEGER, TEXT, REAL and DATE; the server's are bigint, text,
-- double precision and daynumber. A column a later version added stands last
-- in its table, where ALTER TABLE ADD COLUMN puts it, with the version named.
-- Columns are never removed or renamed: older programs read them.
-- Keys are AUTOINCREMENT so that a deleted row's key is never given again:
-- some deletions leave references in place, and they must not come to point
-- at an unrelated new row. Date columns hold the day number since 30.12.1899.

CREATE TABLE tblOrganizations (
  orgID INTEGER PRIMARY KEY AUTOINCREMENT,
  orgCurent INTEGER,
  orgShortName TEXT,
  orgLongName TEXT,
  orgAddress TEXT,
  orgPhones TEXT,
  orgDirectorPosition TEXT,
  orgDirectorName TEXT,
  orgResponsPosition TEXT,
  orgResponsName TEXT,
  orgInn TEXT -- version 2
);

CREATE TABLE tblDivisions (
  divID INTEGER PRIMARY KEY AUTOINCREMENT,
  divOrgID INTEGER,
  divParentID INTEGER,
  divTitle TEXT,
  divRespPerson INTEGER,
  divNote TEXT
);
CREATE INDEX idxDivisionsOrgParent ON tblDivisions (divOrgID, divParentID);

CREATE TABLE tblPersons (
  perID INTEGER PRIMARY KEY AUTOINCREMENT,
  perOrgID INTEGER,
  perDivisionID INTEGER,
  perTblNum TEXT,
  perLastName TEXT,
  perFirstName TEXT,
  perMiddleName TEXT,
  perSex INTEGER,
  perBirthDay DATE,
  perHireDay DATE,
  perProfessionID INTEGER,
  perRank TEXT,
  perEducation TEXT,
  perPhone TEXT,
  perAddress TEXT,
  perSnils TEXT, -- version 2: eleven digits
  perCitizenship TEXT, -- version 2
  perForeignSnils TEXT -- version 2
);
CREATE INDEX idxPersonsOrg ON tblPersons (perOrgID, perDivisionID);

CREATE TABLE tblProfessions (
  prfID INTEGER PRIMARY KEY AUTOINCREMENT,
  prfCode TEXT,
  prfTitle TEXT,
  prfNote TEXT
);
CREATE INDEX idxProfessionsTitle ON tblProfessions (prfTitle);

CREATE TABLE tblLicences (
  licID INTEGER PRIMARY KEY AUTOINCREMENT,
  licOrgID INTEGER,
  licPersID INTEGER,
  licTypeDoc TEXT,
  licNumDoc TEXT,
  licIssuedBy TEXT,
  licDateIssue DATE,
  licDateValid DATE
);
CREATE INDEX idxLicencesPerson ON tblLicences (licPersID);
CREATE INDEX idxLicencesOrg ON tblLicences (licOrgID);

CREATE TABLE tblInstructions (
  insID INTEGER PRIMARY KEY AUTOINCREMENT,
  insOrgID INTEGER,
  insTitle TEXT,
  insPeriod INTEGER,
  insNotes TEXT,
  insKind TEXT, -- version 2: a short code of the kind
  insRegisterProgram INTEGER -- version 2
);
CREATE INDEX idxInstructionsOrg ON tblInstructions (insOrgID);

CREATE TABLE tblThemes (
  thmID INTEGER PRIMARY KEY AUTOINCREMENT,
  thmOrgID INTEGER,
  thmInsID INTEGER,
  thmTitle TEXT,
  thmDescribe TEXT,
  thmDuration REAL,
  thmOrder INTEGER
);
CREATE INDEX idxThemesInstruction ON tblThemes (thmInsID);

CREATE TABLE tblInstrProff (
  inprID INTEGER PRIMARY KEY AUTOINCREMENT,
  inprOrg INTEGER,
  inprInstrID INTEGER,
  inprProffID INTEGER
);
CREATE INDEX idxInstrProffInstruction ON tblInstrProff (inprInstrID);

CREATE TABLE tblProtocols (
  prtID INTEGER PRIMARY KEY AUTOINCREMENT,
  prtOrgID INTEGER,
  prtNum TEXT,
  prtDate DATE,
  prtStatus TEXT,
  prtInstr INTEGER,
  prtDiv INTEGER,
  prtReason TEXT
);
CREATE INDEX idxProtocolsOrgInstr ON tblProtocols (prtOrgID, prtInstr, prtDate);

CREATE TABLE tblItemsProtocols (
  itprID INTEGER PRIMARY KEY AUTOINCREMENT,
  itprIDProtocol INTEGER,
  itprIDPerson INTEGER,
  itprIDOrg INTEGER,
  itprComMember INTEGER,
  itprProf TEXT,
  itprResult TEXT,
  itprDocument TEXT,
  itprRegisterNum TEXT -- version 2
);
CREATE INDEX idxItemsProtocol ON tblItemsProtocols (itprIDProtocol);
CREATE INDEX idxItemsPerson ON tblItemsProtocols (itprIDPerson);
CREATE INDEX idxItemsOrg ON tblItemsProtocols (itprIDOrg);
-- Version 2: the control table reads a protocol's results and people from the index alone.
CREATE INDEX idxItemsProtocolResults ON tblItemsProtocols (itprIDProtocol, itprResult, itprIDPerson);

CREATE TABLE tblTasks (
  tskID INTEGER PRIMARY KEY AUTOINCREMENT,
  tskDateReg DATE,
  tskDateExpiration DATE,
  tskDescription TEXT,
  tskDone INTEGER,
  tskGroup TEXT,
  tskResponsible TEXT,
  tskExecutor TEXT,
  tskNote TEXT
);

-- The version of this description; each upgrade step raises it by one.
PRAGMA user_version = 2;
