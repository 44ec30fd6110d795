#pragma once

// The organization page with its messages and the control page they are
// computed from, on a recording main window: what the message suites drive.

#include "control/pagecontrol.h"
#include "control/systemmessages.h"
#include "controls.h"
#include "organizations/pageorganization.h"
#include "recordingframe.h"
#include "ui/stringgrid.h"

using namespace Orven02;

struct MessagePagesBase {
    RecordingFrame frame;
    PageOrganization organization{frame};
    PageControl control{frame};
    SystemMessages messages{frame, organization, control};
    StringGrid &grid = *::control<StringGrid>(&organization, "sgrdMessage");

    QPoint rowCentre(int row) const { return grid.visualRect(grid.gridModel()->index(row - 1, 1)).center(); }
};
