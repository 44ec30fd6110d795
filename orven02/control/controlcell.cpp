/*
 * Acts on the control grid's current cell. Both functions first check with onPersonDateCell that
 * it is a person's date cell, then read the ids from hidden cells and pass them on in the shared
 * Current variables before a dialog opens.
 */
#include "controlcell.h"

#include "controltable.h"

#include "kit/appsettings.h"
#include "kit/bannerpause.h"
#include "kit/dialogopeners.h"
#include "kit/handover.h"
#include "protocols/mdlquickinstruction.h"
#include "protocols/quickinstruction.h"
#include "ui/dialogrunner.h"
#include "ui/messages.h"
#include "ui/stringgrid.h"

namespace Orven02 {

namespace {

constexpr int kPersonNameCol = 1;

// A date cell of a person row: its column has an instruction id above the
// hidden neighbour and its row a person id.
bool onPersonDateCell(const StringGrid &grid)
{
    // The range checks come first, so cell() is not asked about a column or row outside the person
    // area.
    const int col = grid.currentCol();
    const int row = grid.currentRow();
    return ControlLayout::isDateCol(col) && col < grid.colCount() && row >= ControlLayout::FirstPersonRow
           && !grid.cell(ControlLayout::PersonIdCol, row).isEmpty()
           && !grid.cell(col - 1, ControlLayout::ServiceRow).isEmpty();
}

} // namespace

bool runQuickInstruction(QWidget *parent, const StringGrid &controlGrid)
{
    if (!onPersonDateCell(controlGrid))
        return false;
    const int col = controlGrid.currentCol();
    const int row = controlGrid.currentRow();
    // All four values are set before the dialog is constructed, so its constructor can use them
    // too.
    CurrentPersonID = controlGrid.cell(ControlLayout::PersonIdCol, row).toLongLong();
    CurrentPersonName = controlGrid.cell(kPersonNameCol, row);
    CurrentInstructionID = controlGrid.cell(col - 1, ControlLayout::ServiceRow).toLongLong();
    // Changes a copy of the title: a caption broken over two lines becomes one, and the grid keeps
    // its break.
    CurrentInstructionTitle = controlGrid.cell(col, 0).replace(QLatin1String("\r\n"), QLatin1String(" "));
    const BannerPause bannerStill;
    TfrmQuickInstruction dialog(parent);
    return DialogRunner::exec(dialog) == QDialog::Accepted;
}

void openControlCellProtocol(QWidget *parent, const StringGrid &controlGrid)
{
    if (!onPersonDateCell(controlGrid))
        return;
    // The protocol id sits in the same row, in the hidden column to the left; it is empty when
    // there is no protocol to open.
    const QString protocolID = controlGrid.cell(controlGrid.currentCol() - 1, controlGrid.currentRow());
    if (protocolID.isEmpty())
        return;
    CurrentProtocolID = protocolID.toLongLong();
    // The cell looks alike for both kinds, so the database is asked which one the id belongs to.
    if (QuickInstruction::isQuickInstruction(AppSetings.DataBasePath, CurrentProtocolID)) {
        Messages::warning(QStringLiteral("По указанной дате проведен инструктаж.\r\nПротокол отсутствует."));
        CurrentProtocolID = 0;
        return;
    }
    DialogOpeners::show(SharedDialog::ProtocolEditor, parent);
}

} // namespace Orven02
