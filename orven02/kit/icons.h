#pragma once

// The program's icons and pictures: SVG files in the program's resources
// (resources/icons/), so they stay sharp at every size.

#include <QIcon>
#include <QPixmap>
#include <QSize>

namespace Orven02 {

namespace Icons {

enum class Icon {
    // Tabs of the main window.
    Organization,
    Structure,
    Instructions,
    Protocols,
    Control,
    // Toolbar buttons.
    Add,
    Edit,
    Delete,
    Refresh,
    OpenPersonCard,
    OpenProtocol,
    MarkDone,
    Print,
    ExportSpreadsheet,
    SetFilter,
    RemoveFilter,
    CopyProtocol,
    Sort,
    Instruct,
    Search,
    ChooseOrganization,
    // Rows of grids and trees.
    Division,
    Person,
    TaskDone,
    TaskNotDone,
    TaskOverdue,
    TaskDueSoon,
    MessageWarning,
    MessageInfo,
    MessageDocument,
    CurrentOrganization,
    // The window icon.
    Application,
};

enum class Picture {
    OrganizationEmblem, // 48×48, at the top of the organization page
    SplashBanner, // about 240×300, the left half of the splash window
};

// Loaded once and shared; every size is drawn from the SVG file.
QIcon icon(Icon id);
// Scaled to fit size without distortion and centred; the rest is transparent.
QPixmap picture(Picture id, QSize size);

} // namespace Icons

} // namespace Orven02
