#pragma once

// Page "Протоколы": the list of knowledge-test protocols and its filter.

#include "data/dataset.h"

#include <QWidget>

class DataGrid;
class MainFrame;
class QLabel;
class QMenu;
class QToolBar;
class QToolButton;

class PageProtocols : public QWidget {
    Q_OBJECT

public:
    explicit PageProtocols(MainFrame &frame, QWidget *parent = nullptr);

    void setDatabase(const QString &path);

    void LoadProtocols();

    QLabel *lblStateFilter;
    QToolBar *tlbProtocols;
    QToolButton *tbntNewProtocol;
    QToolButton *tbtnEditProtocol;
    QToolButton *tbtnDeleteProtocol;
    QToolButton *tbtnSetFilter;
    QToolButton *tbtnDeleteFilter;
    QToolButton *tbntCopyProtocol;
    DataGrid *dbgProtocols;
    QMenu *pmnProtocols;

    TSqlite3Dataset dtsProtocols;
    bool ProtocolFilterOn = false;

signals:
    // Every load sizes the columns first; the main window does the sizing.
    void sizeColumnsRequested();

private:
    MainFrame &m_frame;

    void tbntNewProtocolClick();
    void tbtnEditProtocolClick();
    void tbtnDeleteProtocolClick();
    void tbntCopyProtocolClick();
    void tbtnSetFilterClick();
    void tbtnDeleteFilterClick();
};
