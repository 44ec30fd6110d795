-- The template of the first version, as every database made before versions
-- were counted holds it (PRAGMA user_version 0). Kept for the upgrade tests.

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
  orgResponsName TEXT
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
  perAddress TEXT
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
  insNotes TEXT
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
  itprDocument TEXT
);
CREATE INDEX idxItemsProtocol ON tblItemsProtocols (itprIDProtocol);
CREATE INDEX idxItemsPerson ON tblItemsProtocols (itprIDPerson);
CREATE INDEX idxItemsOrg ON tblItemsProtocols (itprIDOrg);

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
