#pragma once

// Building blocks shared by the pages of the main window: every list area is
// a header panel, a toolbar of icon buttons with hints, and the list below.

#include "icons.h"

#include "ui/handlerguard.h"

#include <QAbstractScrollArea>
#include <QMenu>
#include <QString>
#include <QToolButton>

#include <initializer_list>
#include <optional>

class QAction;
class QFrame;
class QLabel;
class QSplitter;
class QToolBar;
class QWidget;

namespace Orven02 {

namespace PageBuilder {

// Silver panel, 34 pixels high, with a bold 16-point caption on the left.
// Further widgets may be added to its layout (a search box, a label).
QFrame *headerPanel(const QString &objectName, const QString &caption, QWidget *parent = nullptr);
QLabel *headerCaption(QFrame *header);

QToolBar *toolBar(const QString &objectName, QWidget *parent = nullptr);
QToolButton *toolButton(QToolBar *bar, const QString &objectName, const QString &hint, Icons::Icon icon);
// A separator that can be found and hidden by name.
QAction *separator(QToolBar *bar, const QString &objectName);

QAction *menuItem(QMenu *menu, const QString &objectName, const QString &caption);
QAction *menuItem(QMenu *menu, const QString &objectName, const QString &caption, Icons::Icon icon);

// Stacks header, toolbar and list without margins; the list takes the rest.
QWidget *listArea(const QString &objectName, QFrame *header, QToolBar *bar, QWidget *list);

// A tool button whose click runs the page's handler.
template <class Page>
QToolButton *toolButton(QToolBar *bar, const QString &objectName, const QString &hint, Icons::Icon icon,
                        Page *page, void (Page::*handler)())
{
    QToolButton *button = toolButton(bar, objectName, hint, icon);
    QObject::connect(button, &QToolButton::clicked, page, Handlers::guarded(page, handler));
    return button;
}

// One pop-up menu item; an entry without a name is a separator.
template <class Page>
struct MenuEntry {
    const char *name;
    const char *caption = nullptr;
    std::optional<Icons::Icon> icon = std::nullopt;
    void (Page::*handler)() = nullptr;
};

template <class Page>
QMenu *popupMenu(const QString &objectName, Page *page, std::initializer_list<MenuEntry<Page>> entries)
{
    auto *menu = new QMenu(page);
    menu->setObjectName(objectName);
    for (const MenuEntry<Page> &entry : entries) {
        if (!entry.name) {
            menu->addSeparator();
            continue;
        }
        const QString name = QString::fromLatin1(entry.name);
        const QString caption = QString::fromUtf8(entry.caption);
        QAction *action = entry.icon ? menuItem(menu, name, caption, *entry.icon) : menuItem(menu, name, caption);
        QObject::connect(action, &QAction::triggered, page, Handlers::guarded(page, entry.handler));
    }
    return menu;
}

// A two-pane splitter whose first pane keeps its size when the window
// grows. The splitter, not the panes' contents, decides how small a pane
// may get, so a remembered position is shown as it was left.
QSplitter *splitter(Qt::Orientation orientation, const QString &objectName, QWidget *first, QWidget *second,
                    QWidget *parent = nullptr);

// The size of a two-pane splitter's first pane, which the settings remember.
void setFirstPaneSize(QSplitter *splitter, int size);
int firstPaneSize(const QSplitter *splitter);

// Shows the menu where the list is right-clicked.
void attachPopup(QAbstractScrollArea *list, QMenu *menu);

} // namespace PageBuilder

} // namespace Orven02
