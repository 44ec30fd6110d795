// The main window's remembered layout: the settings file, the splitter
// positions and the column widths of its grids.

#include "mdlMain.h"

#include "control/pagecontrol.h"
#include "data/programdatabase.h"
#include "instructions/pageinstructions.h"
#include "kit/appsettings.h"
#include "kit/columnsizing.h"
#include "kit/firstshown.h"
#include "kit/pagebuilder.h"
#include "kit/settingsfile.h"
#include "organizations/pageorganization.h"
#include "protocols/pageprotocols.h"
#include "structure/pagestructura.h"
#include "system/datafolder.h"
#include "ui/busycursor.h"
#include "ui/datagrid.h"
#include "ui/handlerguard.h"
#include "ui/stringgrid.h"

#include <QHeaderView>
#include <QSplitter>

#include <optional>

namespace Orven02 {

namespace {

QString settingsPath()
{
    return ProgramDatabase::settingsFile(AppSetings.AppPath);
}

template <class Grid>
void applyWidths(Grid *grid, const ColumnWidths &widths)
{
    for (const ColumnWidth &width : widths)
        grid->setColWidth(width.column, width.width);
}

// A grid's client width is real only on screen; a page never shown has the
// made-up size it was built with.
std::optional<int> clientWidth(const QAbstractScrollArea *grid)
{
    if (!grid->isVisible())
        return std::nullopt;
    return grid->viewport()->width();
}

// A column the grid does not have (a control table never built) has the
// grid's default width.
template <class Grid>
void rememberWidths(const Grid *grid, std::initializer_list<std::pair<int, int *>> columns)
{
    for (const auto &[column, field] : columns) {
        const int width = grid->colWidth(column);
        *field = width < 0 ? grid->horizontalHeader()->defaultSectionSize() : width;
    }
}

// Widths of a grid never shown were never measured against its real width;
// the remembered ones stay.
template <class Grid>
void rememberShownWidths(const Grid *grid, std::initializer_list<std::pair<int, int *>> columns)
{
    if (FirstShown::wasShown(grid))
        rememberWidths(grid, columns);
}

} // namespace

void TfrmMain::LoadSettings()
{
    readSettings(settingsPath(), AppSetings);
}

void TfrmMain::SaveSettings()
{
    struct NormalCursorAtEnd {
        ~NormalCursorAtEnd() { BusyCursor::set(false); }
    } normalCursorAtEnd;
    BusyCursor::set(true);

    rememberSplitterPositions();
    TAppSetings &s = AppSetings;
    rememberShownWidths(tshOrganization->grdTasks,
                        {{3, &s.TblTaskCol3Width}, {4, &s.TblTaskCol4Width}, {5, &s.TblTaskCol5Width},
                         {6, &s.TblTaskCol6Width}, {7, &s.TblTaskCol7Width}});
    rememberShownWidths(tshStructura->dbgPerson, {{1, &s.TblPersonCol1Width}, {2, &s.TblPersonCol2Width},
                                                  {3, &s.TblPersonCol3Width}, {4, &s.TblPersonCol4Width}});
    rememberShownWidths(tshProtocols->dbgProtocols,
                        {{1, &s.TblProtocolsCol1Width}, {2, &s.TblProtocolsCol2Width}, {3, &s.TblProtocolsCol3Width},
                         {4, &s.TblProtocolsCol4Width}, {6, &s.TblProtocolsCol6Width}, {7, &s.TblProtocolsCol7Width}});
    rememberWidths(tshControl->sgrdControl, {{0, &s.TblControlCol0Width}, {1, &s.TblControlCol1Width},
                                             {2, &s.TblControlCol2Width}, {3, &s.TblControlCol3Width}});
    DataFolder::makeFolderFor(s.AppPath, settingsPath());
    writeSettings(settingsPath(), s);
}

// The settings record follows a drag at once: the reloads after a resize
// apply the remembered positions, and must show the dragged ones.
void TfrmMain::rememberSplitterPositionsWhenDragged()
{
    for (QSplitter *splitter : {tshOrganization->spltOrg, tshStructura->spltStructura,
                                tshInstructions->spltInstructions, tshInstructions->spltThemesProf})
        connect(splitter, &QSplitter::splitterMoved, this,
                Handlers::guarded(this, &TfrmMain::rememberSplitterPositions));
}

void TfrmMain::rememberSplitterPositions()
{
    TAppSetings &s = AppSetings;
    s.SpliteOrgPosition = PageBuilder::firstPaneSize(tshOrganization->spltOrg);
    s.SplitStructuraPosition = PageBuilder::firstPaneSize(tshStructura->spltStructura);
    s.SplitInstructionsPosition = PageBuilder::firstPaneSize(tshInstructions->spltInstructions);
    s.SplitThemesProfPosition = PageBuilder::firstPaneSize(tshInstructions->spltThemesProf);
}

// The grids of the pages not shown at start get their columns only when
// they first come on screen.
void TfrmMain::sizeColumnsWhenFirstShown()
{
    FirstShown::whenFirstShown(tshOrganization->grdTasks, [this] { SizeTaskColumns(); });
    FirstShown::whenFirstShown(tshStructura->dbgPerson, [this] { SizePersonColumns(); });
    FirstShown::whenFirstShown(tshInstructions->sgrdInstructions, [this] { SizeInstructionColumns(); });
    FirstShown::whenFirstShown(tshInstructions->sgrdThemes, [this] { SizeThemeColumns(); });
    FirstShown::whenFirstShown(tshProtocols->dbgProtocols, [this] { SizeProtocolColumns(); });
}

void TfrmMain::SizePersonColumns()
{
    DataGrid *grid = tshStructura->dbgPerson;
    applyWidths(grid, personColumnWidths(AppSetings, clientWidth(grid)));
}

void TfrmMain::SizeTaskColumns()
{
    DataGrid *grid = tshOrganization->grdTasks;
    applyWidths(grid, taskColumnWidths(AppSetings, clientWidth(grid)));
}

void TfrmMain::SizeProtocolColumns()
{
    DataGrid *grid = tshProtocols->dbgProtocols;
    applyWidths(grid, protocolColumnWidths(AppSetings, clientWidth(grid)));
}

void TfrmMain::SizeInstructionColumns()
{
    StringGrid *grid = tshInstructions->sgrdInstructions;
    applyWidths(grid, instructionColumnWidths(clientWidth(grid)));
}

void TfrmMain::SizeThemeColumns()
{
    StringGrid *grid = tshInstructions->sgrdThemes;
    applyWidths(grid, themeColumnWidths(clientWidth(grid)));
}

void TfrmMain::sideInstructionsResize()
{
    SizeInstructionColumns();
    SizeThemeColumns();
}

} // namespace Orven02
