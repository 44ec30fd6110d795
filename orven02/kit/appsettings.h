#pragma once

// The settings of the main program for the whole run: the current
// organization, the refresh mode and the remembered layout. Filled from
// orven.ini at start (settingsfile.h) and written back to it.

#include <QMap>
#include <QString>

namespace Orven02 {

struct TOrganization {
    qint64 ID = 0; // 0: no current organization
    QString ShortTitle;
    QString FullTitle;
    QString DirectorPosition;
    QString DirectorName;
    QString ResponsPosition;
    QString ResponsName;
};

// Widths the user gave the control table's instruction columns, by the
// instruction's id.
using InstructionWidths = QMap<qint64, int>;

// Splitter positions and column widths in pixels; a width of 0 means
// nothing is remembered and the grid takes its proportional default.
struct TAppSetings {
    TOrganization Organization;
    // Program folder with a trailing separator; not kept in the file. What the
    // program writes goes to its data folder, DataFolder::of(AppPath).
    QString AppPath;
    QString DataBasePath; // written to the file for the reader's information, never read back
    QString ServerConnection; // a shared PostgreSQL database in place of the file; empty: the file
    int RefreshAuto = 1;  // 1: control table and messages refresh by themselves, 0: by the user

    int SpliteOrgPosition = 250;
    int TblTaskCol3Width = 0;
    int TblTaskCol4Width = 0;
    int TblTaskCol5Width = 0;
    int TblTaskCol6Width = 0;
    int TblTaskCol7Width = 0;

    int SplitStructuraPosition = 300;
    int TblPersonCol1Width = 0;
    int TblPersonCol2Width = 0;
    int TblPersonCol3Width = 0;
    int TblPersonCol4Width = 0;

    int SplitInstructionsPosition = 500;
    int SplitThemesProfPosition = 300;

    int TblProtocolsCol1Width = 0;
    int TblProtocolsCol2Width = 0;
    int TblProtocolsCol3Width = 0;
    int TblProtocolsCol4Width = 0;
    int TblProtocolsCol6Width = 0;
    int TblProtocolsCol7Width = 0;

    int TblControlCol0Width = 0;
    int TblControlCol1Width = 0;
    int TblControlCol2Width = 0;
    int TblControlCol3Width = 0;
    InstructionWidths TblControlInstrWidths;

    // An instruction naming professions applies to those professions only;
    // off, every instruction applies to every person.
    bool ConsiderInstructionProfessions = false;

    // How many daily copies of the database the program keeps on exit; 0: none made.
    int BackupsKept = 10;
};

extern TAppSetings AppSetings;

} // namespace Orven02
