/*
 * Hands out icons and pictures by enumeration value, reading them from SVG files in the Qt
 * resource system. Compile-time tables pair the values with file names, and static assertions
 * check that row n holds value n, so a lookup is plain array indexing. Both public functions
 * register the resource before they use a path. Icons are kept for the life of the program, while
 * a picture is rendered anew at each call.
 */
#include "icons.h"

#include <QPainter>
#include <QSvgRenderer>
#include <array>

// The icon files are compiled into this static library, where nothing else
// refers to them: naming their resource keeps the linker from dropping it.
static void registerIconFiles()
{
    // Q_INIT_RESOURCE declares a global function, so it cannot be used inside a namespace; that is
    // why this wrapper stands outside Orven02.
    Q_INIT_RESOURCE(icons);
}

namespace Orven02 {

namespace Icons {

namespace {

// Each icon and picture is resources/icons/<name>.svg, found in the
// resource at :/icons/<name>.svg.
QString resourcePath(const char *name)
{
    return QStringLiteral(":/icons/%1.svg").arg(QLatin1String(name));
}

struct IconFile {
    Icon id;
    const char *name;
};

// The array size is deduced from the rows. A new icon needs a row at the same position as its
// value in Icon, or the build stops at the assertions below.
constexpr std::array iconFiles{
    IconFile{Icon::Organization, "organization"},
    IconFile{Icon::Structure, "structure"},
    IconFile{Icon::Instructions, "instructions"},
    IconFile{Icon::Protocols, "protocols"},
    IconFile{Icon::Control, "control"},
    IconFile{Icon::Add, "add"},
    IconFile{Icon::Edit, "edit"},
    IconFile{Icon::Delete, "delete"},
    IconFile{Icon::Refresh, "refresh"},
    IconFile{Icon::OpenPersonCard, "open-person-card"},
    IconFile{Icon::OpenProtocol, "open-protocol"},
    IconFile{Icon::MarkDone, "mark-done"},
    IconFile{Icon::Print, "print"},
    IconFile{Icon::ExportSpreadsheet, "export-spreadsheet"},
    IconFile{Icon::SetFilter, "set-filter"},
    IconFile{Icon::RemoveFilter, "remove-filter"},
    IconFile{Icon::CopyProtocol, "copy-protocol"},
    IconFile{Icon::Sort, "sort"},
    IconFile{Icon::Instruct, "instruct"},
    IconFile{Icon::Search, "search"},
    IconFile{Icon::ChooseOrganization, "choose-organization"},
    IconFile{Icon::Division, "division"},
    IconFile{Icon::Person, "person"},
    IconFile{Icon::TaskDone, "task-done"},
    IconFile{Icon::TaskNotDone, "task-not-done"},
    IconFile{Icon::TaskOverdue, "task-overdue"},
    IconFile{Icon::TaskDueSoon, "task-due-soon"},
    IconFile{Icon::MessageWarning, "message-warning"},
    IconFile{Icon::MessageInfo, "message-info"},
    IconFile{Icon::MessageDocument, "message-document"},
    IconFile{Icon::CurrentOrganization, "current-organization"},
    IconFile{Icon::Application, "application"},
};

// Both tables are looked up by the enumeration value.
template <typename Table>
constexpr bool inEnumerationOrder(const Table &table)
{
    // If the rows of Add and Edit were swapped, position 5 would hold Edit, whose value is 6, and
    // the result would be false.
    for (std::size_t i = 0; i < table.size(); ++i)
        if (static_cast<std::size_t>(table[i].id) != i)
            return false;
    return true;
}
static_assert(inEnumerationOrder(iconFiles));
// The order check alone would accept a table that lacks its last rows; this one catches that. New
// icons go before Application.
static_assert(iconFiles.back().id == Icon::Application, "Application is the last icon: each one needs a file");

struct PictureFile {
    Picture id;
    const char *name;
};

constexpr std::array pictureFiles{
    PictureFile{Picture::OrganizationEmblem, "organization-emblem"},
    PictureFile{Picture::SplashBanner, "splash-banner"},
};
static_assert(inEnumerationOrder(pictureFiles));

void registerFilesOnce()
{
    // A local static is initialised once, on the first call. The comma expression turns the void
    // call into a value that can initialise it.
    static const bool registered = (registerIconFiles(), true);
    Q_UNUSED(registered)
}

} // namespace

QIcon icon(Icon id)
{
    registerFilesOnce();
    // One QIcon per icon, so every widget shares its rendered pixmaps.
    static std::array<QIcon, iconFiles.size()> loaded;
    const auto index = static_cast<std::size_t>(id);
    QIcon &cached = loaded[index];
    // A null QIcon marks an id not asked for yet, so an icon is created at its first request. The
    // copy returned shares its data with the cached one.
    if (cached.isNull())
        cached = QIcon(resourcePath(iconFiles[index].name));
    return cached;
}

// A square view box asked for at 100×60 is fitted to 60×60 and drawn at x = 20, y = 0, so the
// pixmap always has the requested size.
QPixmap picture(Picture id, QSize size)
{
    registerFilesOnce();
    QSvgRenderer renderer(resourcePath(pictureFiles[static_cast<std::size_t>(id)].name));
    const QSizeF fitted = renderer.viewBoxF().size().scaled(QSizeF(size), Qt::KeepAspectRatio);

    QPixmap pixmap(size);
    // A new pixmap has undefined contents; without this the margins around the drawing could show
    // garbage.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    renderer.render(
        &painter, QRectF(QPointF((size.width() - fitted.width()) / 2, (size.height() - fitted.height()) / 2), fitted));
    return pixmap;
}

} // namespace Icons

} // namespace Orven02
