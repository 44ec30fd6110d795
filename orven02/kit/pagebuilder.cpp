/*
 * Builds the common widgets of a page: a header with a caption, a toolbar with its buttons, menu
 * items, a list area that stacks them over a list, and a splitter with two panes. Callers pass the
 * object names, and headerCaption later finds its label by one. Qt parents own what is built. The
 * wanted size of the first pane is kept as a dynamic property of the splitter, which
 * setFirstPaneSize writes, firstPaneSize reads and an event filter applies again on resize and
 * show.
 */
#include "pagebuilder.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QSplitter>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace Orven02 {

namespace PageBuilder {

namespace {
constexpr int kHeaderHeight = 34;
constexpr int kHeaderFontPoints = 16;
constexpr int kToolIconSize = 24;
} // namespace

QFrame *headerPanel(const QString &objectName, const QString &caption, QWidget *parent)
{
    auto *panel = new QFrame(parent);
    panel->setObjectName(objectName);
    panel->setFixedHeight(kHeaderHeight);
    // A child widget does not paint its palette background by default, so without this the grey
    // set below would not appear.
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    panel->setPalette(palette);

    auto *label = new QLabel(caption, panel);
    label->setObjectName(objectName + QStringLiteral("Caption"));
    QFont font = label->font();
    font.setBold(true);
    font.setPointSize(kHeaderFontPoints);
    label->setFont(font);

    auto *layout = new QHBoxLayout(panel);
    layout->setContentsMargins(8, 0, 8, 0);
    layout->addWidget(label);
    layout->addStretch(1);
    return panel;
}

// Relies on the name that headerPanel gives the label: a panel named "List" has a label named
// "ListCaption". Renaming the panel afterwards breaks the link, and the result is null when no
// such label exists.
QLabel *headerCaption(QFrame *header)
{
    return header->findChild<QLabel *>(header->objectName() + QStringLiteral("Caption"));
}

QToolBar *toolBar(const QString &objectName, QWidget *parent)
{
    auto *bar = new QToolBar(parent);
    bar->setObjectName(objectName);
    bar->setIconSize(QSize(kToolIconSize, kToolIconSize));
    bar->setMovable(false);
    bar->setFloatable(false);
    return bar;
}

QToolButton *toolButton(QToolBar *bar, const QString &objectName, const QString &hint, Icons::Icon icon)
{
    auto *button = new QToolButton(bar);
    button->setObjectName(objectName);
    button->setToolTip(hint);
    button->setIcon(Icons::icon(icon));
    // The size is copied from the bar at this moment, so set the bar's icon size before adding
    // buttons.
    button->setIconSize(bar->iconSize());
    button->setAutoRaise(true);
    bar->addWidget(button);
    return button;
}

QAction *separator(QToolBar *bar, const QString &objectName)
{
    QAction *action = bar->addSeparator();
    action->setObjectName(objectName);
    return action;
}

QAction *menuItem(QMenu *menu, const QString &objectName, const QString &caption)
{
    QAction *action = menu->addAction(caption);
    action->setObjectName(objectName);
    return action;
}

QAction *menuItem(QMenu *menu, const QString &objectName, const QString &caption, Icons::Icon icon)
{
    QAction *action = menuItem(menu, objectName, caption);
    action->setIcon(Icons::icon(icon));
    return action;
}

// The area is created without a parent, so the caller has to put it into one. The layout makes
// header, bar and list children of the area, and the stretch of 1 gives the list all spare height.
QWidget *listArea(const QString &objectName, QFrame *header, QToolBar *bar, QWidget *list)
{
    auto *area = new QWidget;
    area->setObjectName(objectName);
    auto *layout = new QVBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(header);
    layout->addWidget(bar);
    layout->addWidget(list, 1);
    return area;
}

namespace {

const char *const kWantedFirstPane = "wantedFirstPane";

int extentOf(const QSplitter *splitter)
{
    return splitter->orientation() == Qt::Horizontal ? splitter->width() : splitter->height();
}

void applyWantedFirstPane(QSplitter *splitter)
{
    const QVariant wanted = splitter->property(kWantedFirstPane);
    // An invalid value means that no size was ever set or that a drag has cleared it; the splitter
    // then keeps its own sizes.
    if (!wanted.isValid())
        return;
    const int size = wanted.toInt();
    // With an extent of 800, a handle of 5 and a wanted size of 300, the second pane gets 495. A
    // wanted size beyond the extent leaves it 1, never zero or less.
    splitter->setSizes({size, std::max(extentOf(splitter) - splitter->handleWidth() - size, 1)});
}

// A splitter only gets its real size once its page is laid out; until the
// user drags it, every resize applies the wanted position again. A drag
// forgets the wanted position, so the dragged one is what the settings
// remember, shown or not.
class FirstPaneKeeper final : public QObject {
public:
    explicit FirstPaneKeeper(QSplitter *splitter)
        : QObject(splitter)
    {
        splitter->installEventFilter(this);
        // setSizes does not emit splitterMoved, so applying the wanted size does not clear it;
        // moving the handle does.
        QObject::connect(splitter, &QSplitter::splitterMoved, this,
                         [splitter] { splitter->setProperty(kWantedFirstPane, QVariant()); });
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Resize || event->type() == QEvent::Show)
            applyWantedFirstPane(static_cast<QSplitter *>(watched));
        // The event is only observed: returning true would keep it from the splitter, which then
        // could not lay out its panes.
        return false;
    }
};

} // namespace

QSplitter *splitter(Qt::Orientation orientation, const QString &objectName, QWidget *first, QWidget *second,
                    QWidget *parent)
{
    auto *result = new QSplitter(orientation, parent);
    result->setObjectName(objectName);
    result->setChildrenCollapsible(false);
    for (QWidget *pane : {first, second}) {
        // An explicit minimum overrides the pane's own size hint, so the handle can be moved
        // almost to either end.
        pane->setMinimumSize(1, 1);
        result->addWidget(pane);
    }
    // When the splitter grows, the first pane keeps its size and the second takes the difference.
    result->setStretchFactor(0, 0);
    result->setStretchFactor(1, 1);
    // The splitter is the keeper's parent and deletes it, so no pointer is kept.
    new FirstPaneKeeper(result);
    return result;
}

void setFirstPaneSize(QSplitter *splitter, int size)
{
    // The property is stored first because the next call reads it, and it remains for resizes that
    // follow.
    splitter->setProperty(kWantedFirstPane, size);
    applyWantedFirstPane(splitter);
}

int firstPaneSize(const QSplitter *splitter)
{
    const QVariant wanted = splitter->property(kWantedFirstPane);
    // A splitter that is not visible may not have real pane sizes yet, so the wanted size is
    // returned: a page never opened gives back the 300 it was set to. After a drag the property is
    // invalid and the actual sizes are read.
    if (!splitter->isVisible() && wanted.isValid())
        return wanted.toInt();
    const QList<int> sizes = splitter->sizes();
    return sizes.isEmpty() ? 0 : sizes.first();
}

void attachPopup(QAbstractScrollArea *list, QMenu *menu)
{
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu is the context object, so the connection ends when the menu is destroyed. Scroll
    // areas report the position in viewport coordinates; mapping it from the list itself would
    // shift the menu by any header or frame.
    QObject::connect(list, &QWidget::customContextMenuRequested, menu,
                     [list, menu](const QPoint &pos) { menu->popup(list->viewport()->mapToGlobal(pos)); });
}

} // namespace PageBuilder

} // namespace Orven02
