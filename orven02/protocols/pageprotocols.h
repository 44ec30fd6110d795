#pragma once

// Page "Протоколы": the list of knowledge-test protocols and its filter.
// Quick instructions are never listed.

#include "data/dataset.h"
#include "kit/loadedstate.h"

#include <QWidget>

class DataGrid;
class QLabel;
class QMenu;
class QToolBar;
class QToolButton;

namespace Orven02 {

class MainFrame;

class PageProtocols : public QWidget {
    Q_OBJECT

public:
    explicit PageProtocols(MainFrame &frame, QWidget *parent = nullptr);

    void setDatabase(const QString &path);

    void LoadProtocols();
    // Loads the list unless it already shows what a load would read.
    void LoadProtocolsIfChanged();
    // On: while the page is out of sight a load waits until it is shown.
    void setLoadWhenSeen(bool on) { m_loadWhenSeen = on; }
    // The list unfiltered again, as after a change of the current
    // organization; the filter dialog keeps its last criteria.
    void resetFilter();

    QLabel *lblStateFilter;
    QToolBar *tlbProtocols;
    QToolButton *tbntNewProtocol;
    QToolButton *tbtnEditProtocol;
    QToolButton *tbtnDeleteProtocol;
    QToolButton *tbtnSetFilter;
    QToolButton *tbtnDeleteFilter;
    QToolButton *tbntCopyProtocol;
    QToolButton *tbtnJournals;
    QToolButton *tbtnRegister;
    DataGrid *dbgProtocols;
    QMenu *pmnProtocols;

    TSqlite3Dataset dtsProtocols;
    // The list's WHERE and ORDER BY tail while a filter is on; without one
    // the list shows every protocol of the current organization.
    SqlCommand ProtocolWhere;
    bool ProtocolFilterOn = false;

    void tbntNewProtocolClick();
    void tbtnEditProtocolClick();
    void tbtnDeleteProtocolClick();
    void tbntCopyProtocolClick();
    void tbtnSetFilterClick();
    void tbtnDeleteFilterClick();
    void tbtnJournalsClick();
    // The register of trained persons: the file of a period, the numbers back.
    void tbtnRegisterClick();

protected:
    void showEvent(QShowEvent *event) override;

signals:
    // Every load sizes the columns first; the main window does the sizing.
    void sizeColumnsRequested();

private:
    MainFrame &m_frame;
    LoadedState m_listLoaded;
    bool m_loadWhenSeen = false;

    void showListState();
    SqlCommand listWhere() const;
    QVariantList listInputs() const;

    QString currentField(const char *field) const;
};

} // namespace Orven02
