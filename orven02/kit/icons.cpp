#include "icons.h"

#include "iconglyphs.h"
#include "iconpictures.h"

#include <QPainter>
#include <array>
#include <span>

namespace Orven02 {

namespace Icons {

namespace {

using Drawing = void (*)(QPainter &);

struct IconDrawing {
    Icon id;
    Drawing draw;
};

constexpr std::array iconDrawings{
    IconDrawing{Icon::Organization, IconGlyphs::organization},
    IconDrawing{Icon::Structure, IconGlyphs::structure},
    IconDrawing{Icon::Instructions, IconGlyphs::instructions},
    IconDrawing{Icon::Protocols, IconGlyphs::protocols},
    IconDrawing{Icon::Control, IconGlyphs::control},
    IconDrawing{Icon::Add, IconGlyphs::add},
    IconDrawing{Icon::Edit, IconGlyphs::edit},
    IconDrawing{Icon::Delete, IconGlyphs::remove},
    IconDrawing{Icon::Refresh, IconGlyphs::refresh},
    IconDrawing{Icon::OpenPersonCard, IconGlyphs::personCard},
    IconDrawing{Icon::OpenProtocol, IconGlyphs::document},
    IconDrawing{Icon::MarkDone, IconGlyphs::markDone},
    IconDrawing{Icon::Print, IconGlyphs::print},
    IconDrawing{Icon::ExportSpreadsheet, IconGlyphs::exportSpreadsheet},
    IconDrawing{Icon::SetFilter, IconGlyphs::setFilter},
    IconDrawing{Icon::RemoveFilter, IconGlyphs::removeFilter},
    IconDrawing{Icon::CopyProtocol, IconGlyphs::copyDocument},
    IconDrawing{Icon::Sort, IconGlyphs::sort},
    IconDrawing{Icon::Instruct, IconGlyphs::instruct},
    IconDrawing{Icon::Search, IconGlyphs::search},
    IconDrawing{Icon::ChooseOrganization, IconGlyphs::chooseOrganization},
    IconDrawing{Icon::Division, IconGlyphs::division},
    IconDrawing{Icon::Person, IconGlyphs::person},
    IconDrawing{Icon::TaskDone, IconGlyphs::taskDone},
    IconDrawing{Icon::TaskNotDone, IconGlyphs::taskNotDone},
    IconDrawing{Icon::TaskOverdue, IconGlyphs::taskOverdue},
    IconDrawing{Icon::TaskDueSoon, IconGlyphs::taskDueSoon},
    IconDrawing{Icon::MessageWarning, IconGlyphs::messageWarning},
    IconDrawing{Icon::MessageInfo, IconGlyphs::messageInfo},
    IconDrawing{Icon::MessageDocument, IconGlyphs::messageDocument},
    IconDrawing{Icon::CurrentOrganization, IconGlyphs::currentOrganization},
    IconDrawing{Icon::Application, IconGlyphs::application},
};

// Both tables are looked up by the enumeration value.
template <typename Table>
constexpr bool inEnumerationOrder(const Table &table)
{
    for (std::size_t i = 0; i < table.size(); ++i)
        if (static_cast<std::size_t>(table[i].id) != i)
            return false;
    return true;
}
static_assert(inEnumerationOrder(iconDrawings));
static_assert(iconDrawings.back().id == Icon::Application, "Application is the last icon: each one needs a drawing");

constexpr qreal GridSide = 16;

// Each size is drawn on its own rather than scaled from another, so thin
// lines land on whole pixels.
QPixmap render(Drawing draw, int side)
{
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(side / GridSide, side / GridSide);
    draw(painter);
    return pixmap;
}

constexpr int ToolSides[] = {16, 24, 32};
// The window icon also shows in the task switcher, at larger sizes.
constexpr int ApplicationSides[] = {16, 24, 32, 48, 64};

std::span<const int> sidesOf(Icon id)
{
    return id == Icon::Application ? std::span<const int>(ApplicationSides) : std::span<const int>(ToolSides);
}

struct PictureDrawing {
    Picture id;
    QSizeF designSize;
    Drawing draw;
};

constexpr std::array pictureDrawings{
    PictureDrawing{Picture::OrganizationEmblem, IconPictures::EmblemDesignSize, IconPictures::organizationEmblem},
    PictureDrawing{Picture::SplashBanner, IconPictures::SplashDesignSize, IconPictures::splashBanner},
};
static_assert(inEnumerationOrder(pictureDrawings));

} // namespace

QIcon icon(Icon id)
{
    static std::array<QIcon, iconDrawings.size()> built;
    const auto index = static_cast<std::size_t>(id);
    QIcon &cached = built[index];
    if (cached.isNull())
        for (const int side : sidesOf(id))
            cached.addPixmap(render(iconDrawings[index].draw, side));
    return cached;
}

QPixmap picture(Picture id, QSize size)
{
    const PictureDrawing &drawing = pictureDrawings[static_cast<std::size_t>(id)];
    const QSizeF design = drawing.designSize;
    const qreal scale = qMin(size.width() / design.width(), size.height() / design.height());

    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate((size.width() - design.width() * scale) / 2, (size.height() - design.height() * scale) / 2);
    painter.scale(scale, scale);
    drawing.draw(painter);
    return pixmap;
}

} // namespace Icons

} // namespace Orven02
