/*
 * Builds the page's two panes and runs the division half: loading the tree and adding, editing and
 * deleting divisions. A node carries its division's key in Qt::UserRole and the commands start
 * from the selected node, so that key is the link between tree and database. Keys travel to the
 * staff list and the editor through the shared CurrentDivisionID, which has to be set before the
 * list is loaded or the editor opened. The add, edit and delete commands end in a full rebuild,
 * which destroys the nodes. The database path must be set before the first load.
 */
#include "pagestructura.h"

#include "divisions.h"
#include "divisiontree.h"
#include "mdldivision.h"

#include "kit/actionstatus.h"
#include "kit/appsettings.h"
#include "kit/columnsizing.h"
#include "kit/handover.h"
#include "kit/pagebuilder.h"
#include "organizations/currentorganization.h"
#include "ui/datagrid.h"
#include "ui/dialogrunner.h"
#include "ui/handlerguard.h"
#include "ui/messages.h"
#include "ui/namedcontrol.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScopeGuard>
#include <QSplitter>
#include <QToolBar>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace Orven02 {

namespace {

// A node's division key; the root carries 0.
qint64 divisionIdOf(const QTreeWidgetItem *node)
{
    // A null node gives 0 just as the root does, so a caller that must tell "nothing selected"
    // from "root selected" has to test the node itself, as trvDivisionsClick() does.
    return node ? node->data(0, Qt::UserRole).toLongLong() : 0;
}

QTreeWidgetItem *addNode(QTreeWidgetItem *parent, const QString &text, qint64 divisionID, Icons::Icon icon)
{
    auto *node = new QTreeWidgetItem(parent, {text});
    node->setData(0, Qt::UserRole, QVariant::fromValue(divisionID));
    node->setIcon(0, Icons::icon(icon));
    return node;
}

// The tree's nodes from the divisions in tree order, read at once: one
// query whatever the tree's depth. Every node is expanded.
void addDivisions(QTreeWidgetItem *root, const QVector<DivisionBranch> &branches)
{
    // parents[0] is the root and parents[d + 1] the latest node of depth d. For depths 0, 1, 0 the
    // list is cut to 1, 2 and 1 entries before each append, so the second node hangs under the
    // first and the third under the root again.
    QVector<QTreeWidgetItem *> parents{root}; // by depth
    for (const DivisionBranch &branch : branches) {
        // Drops the nodes of finished branches, leaving the parent last. A depth may exceed the
        // previous one by at most one: a bigger jump would make resize() fill the gap with null
        // parents.
        parents.resize(branch.depth + 1);
        parents.append(addNode(parents.constLast(), branch.title, branch.id, Icons::Icon::Division));
    }
    // Runs after the nodes are in place, since the iterator walks from the root through whatever
    // hangs below it.
    for (QTreeWidgetItemIterator node(root); *node; ++node)
        (*node)->setExpanded(true);
}

} // namespace

PageStructura::PageStructura(MainFrame &frame, QWidget *parent)
    : QWidget(parent), m_frame(frame)
{
    setObjectName(QStringLiteral("tshStructura"));
    // C++ doesn't fix the order in which the two panes are built here, so neither build method may
    // use a control created by the other.
    spltStructura = PageBuilder::splitter(Qt::Horizontal, QStringLiteral("spltStructura"), buildDivisions(),
                                          buildPersons(), this);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(spltStructura);
}

QWidget *PageStructura::buildDivisions()
{
    QFrame *header = PageBuilder::headerPanel(QStringLiteral("pnlDivisionsTop"), QStringLiteral("Подразделения"));
    named(PageBuilder::headerCaption(header), "lblDivisionsTop");
    tlbDivisions = PageBuilder::toolBar(QStringLiteral("tlbDivisions"));
    tbntNewDiv = PageBuilder::toolButton(tlbDivisions, QStringLiteral("tbntNewDiv"),
                                         QStringLiteral("Добавить подразделение"), Icons::Icon::Add, this,
                                         &PageStructura::tbntNewDivClick);
    tbtnEditDiv = PageBuilder::toolButton(tlbDivisions, QStringLiteral("tbtnEditDiv"),
                                          QStringLiteral("Редактировать подразделение"), Icons::Icon::Edit, this,
                                          &PageStructura::tbtnEditDivClick);
    tbtnDeleteDiv = PageBuilder::toolButton(tlbDivisions, QStringLiteral("tbtnDeleteDiv"),
                                            QStringLiteral("Удалить подразделение"), Icons::Icon::Delete, this,
                                            &PageStructura::tbtnDeleteDivClick);

    trvDivisions = named(new QTreeWidget, "trvDivisions");
    trvDivisions->setHeaderHidden(true);
    trvDivisions->setRootIsDecorated(true);
    trvDivisions->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The selection shows only while the tree has the focus.
    QPalette palette = trvDivisions->palette();
    // Unfocused, the selected row is painted like an ordinary one, yet it stays selected:
    // selectedNode() still returns it.
    palette.setColor(QPalette::Inactive, QPalette::Highlight, palette.color(QPalette::Inactive, QPalette::Base));
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText, palette.color(QPalette::Inactive, QPalette::Text));
    trvDivisions->setPalette(palette);

    // Edit has a handler of its own in the menu because tbtnEditDivClick() refuses to work while
    // the tree lacks the focus.
    pmnTreeDivisions = PageBuilder::popupMenu<PageStructura>(
        QStringLiteral("pmnTreeDivisions"), this,
        {{"mnuAddDivisions", "Добавить подразделение", Icons::Icon::Add, &PageStructura::tbntNewDivClick},
         {"mnuEditDivision", "Изменить подразделение", Icons::Icon::Edit, &PageStructura::mnuEditDivisionClick},
         {"mnuDeleteDivisions", "Удалить подразделение", Icons::Icon::Delete, &PageStructura::tbtnDeleteDivClick}});
    PageBuilder::attachPopup(trvDivisions, pmnTreeDivisions);

    // Tied to the mouse click, not to a change of selection, so clearing and refilling the tree
    // doesn't reload the staff list.
    connect(trvDivisions, &QTreeWidget::itemClicked, this, Handlers::guarded(this, &PageStructura::trvDivisionsClick));
    connect(trvDivisions, &QTreeWidget::itemDoubleClicked, this,
            Handlers::guarded(this, &PageStructura::tbtnEditDivClick));

    sideDiv = PageBuilder::listArea(QStringLiteral("sideDiv"), header, tlbDivisions, trvDivisions);
    return sideDiv;
}

void PageStructura::setDatabase(const QString &path)
{
    // Loads nothing by itself. The path is part of treeInputs() and personsInputs(), so the next
    // LoadDivisionTreeIfChanged() or LoadPersonsIfChanged() notices a new database.
    dtsDivisions.setFileName(path);
    dtsPersons.setFileName(path);
    dtsUtility.setFileName(path);
}

void PageStructura::LoadDivisionTree()
{
    applySplitterPosition();
    if (AppSetings.Organization.ID == 0)
        return;
    const auto loading = m_treeLoaded.loading(treeInputs());

    trvDivisions->setUpdatesEnabled(false);
    // Turns painting back on at any exit, also when reading the divisions throws; otherwise the
    // tree would stay frozen.
    const auto repaint = qScopeGuard([this] { trvDivisions->setUpdatesEnabled(true); });
    trvDivisions->clear();
    auto *root = new QTreeWidgetItem(trvDivisions, {AppSetings.Organization.ShortTitle});
    root->setData(0, Qt::UserRole, QVariant::fromValue(qint64(0)));
    root->setIcon(0, Icons::icon(Icons::Icon::CurrentOrganization));
    // The old nodes are gone by now, so a failing read leaves the root alone in the tree.
    addDivisions(root, divisionTree(dtsDivisions.fileName(), AppSetings.Organization.ID));
}

void PageStructura::LoadDivisionTreeIfChanged()
{
    // The splitter is placed on both paths, as LoadDivisionTree() does it first thing.
    if (m_treeLoaded.isCurrent(treeInputs()))
        applySplitterPosition();
    else
        LoadDivisionTree();
}

void PageStructura::applySplitterPosition()
{
    PageBuilder::setFirstPaneSize(spltStructura,
                                  applyMinimum(AppSetings.SplitStructuraPosition, SplitterMinimum::Structure));
}

QVariantList PageStructura::treeInputs() const
{
    // The short title belongs here because it is the root's text: renaming the organization has to
    // rebuild the tree. The divisions themselves are not covered, which is why the commands call
    // LoadDivisionTree() directly after a change.
    return {AppSetings.Organization.ID, AppSetings.Organization.ShortTitle, dtsDivisions.fileName()};
}

bool PageStructura::DivisionHasPersons(qint64 DivisionID)
{
    return Divisions::DivisionHasPersons(dtsUtility, DivisionID);
}

QTreeWidgetItem *PageStructura::selectedNode() const
{
    const QList<QTreeWidgetItem *> selected = trvDivisions->selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

qint64 PageStructura::selectedDivisionID() const
{
    return divisionIdOf(selectedNode());
}

void PageStructura::trvDivisionsClick()
{
    // The root lists every person; a division only its own persons, not
    // those of its sub-divisions.
    const QTreeWidgetItem *node = selectedNode();
    if (!node)
        return;
    // LoadPersons() takes no argument and reads the division from here, for its query as well as
    // for personsInputs().
    CurrentDivisionID = divisionIdOf(node);
    LoadPersons();
    // Back to 0, so that a later load without a click lists the whole organization.
    CurrentDivisionID = 0;
}

void PageStructura::tbntNewDivClick()
{
    // The parent is chosen in the editor, not taken from the selected node.
    if (!requireCurrentOrganization())
        return;
    const ActionStatus status(m_frame, QStringLiteral(" Добавить новое подразделение..."));
    // Set before the editor is constructed: 0 here for a new division, the node's key in
    // tbtnEditDivClick().
    CurrentDivisionID = 0;
    TfrmDivision editor(this);
    DialogRunner::exec(editor);
    // The dialog's result isn't looked at, so the tree is rebuilt and loses its selection after a
    // cancelled entry too.
    LoadDivisionTree();
}

void PageStructura::tbtnEditDivClick()
{
    // Only from the focused tree: a tool button click after working in the
    // staff list does nothing. The division stays in CurrentDivisionID.
    const qint64 divisionID = divisionIdOf(selectedNode());
    // Key 0 covers both the root, which is the organization and no division, and an empty
    // selection.
    if (!trvDivisions->hasFocus() || divisionID == 0)
        return;
    CurrentDivisionID = divisionID;
    const ActionStatus status(m_frame, QStringLiteral(" Изменить подразделение..."));
    TfrmDivision editor(this);
    DialogRunner::exec(editor);
    LoadDivisionTree();
}

void PageStructura::mnuEditDivisionClick()
{
    // Must come first: it satisfies the focus test in tbtnEditDivClick().
    trvDivisions->setFocus();
    tbtnEditDivClick();
}

void PageStructura::tbtnDeleteDivClick()
{
    QTreeWidgetItem *node = selectedNode();
    const qint64 divisionID = divisionIdOf(node);
    // Past this point node can't be null, since a null node yields 0.
    if (divisionID == 0)
        return;
    // Sub-divisions are counted in the tree as last loaded, while persons are looked up in the
    // database. Both refusals come before the question, so the user isn't asked about a deletion
    // that would be turned down.
    if (node->childCount() > 0) {
        Messages::warning(Divisions::kHasSubdivisions);
        return;
    }
    if (DivisionHasPersons(divisionID)) {
        Messages::warning(Divisions::kHasPersons);
        return;
    }
    const ActionStatus status(m_frame, QStringLiteral("Удаление подразделения..."));
    if (!Messages::question(Divisions::deleteQuestion(node->text(0))))
        return;
    Divisions::deleteDivision(dtsDivisions, divisionID);
    // Deletes the old nodes, so node must not be used after this call.
    LoadDivisionTree();
}

} // namespace Orven02
