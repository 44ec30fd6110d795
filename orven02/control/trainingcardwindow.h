#pragma once

// "Карточка обучения сотрудника": the training card of CurrentPersonID, with
// its printing and export. Escape, "Закрыть" and the close box close it.

#include "trainingcard.h"

#include <QDialog>

class QLabel;
class QPushButton;
class StringGrid;

namespace Orven02 {

class TfrmTrainingCard : public QDialog {
    Q_OBJECT

public:
    explicit TfrmTrainingCard(QWidget *parent = nullptr);

    QLabel *lblPersonName;
    QLabel *lblPersonNumber;
    QLabel *lblProfession;
    QLabel *lblDivision;
    QLabel *lblOrganization;
    StringGrid *sgrdTrainingInstructions;
    StringGrid *sgrdTrainingDocuments;
    QPushButton *btnPrint;
    QPushButton *btnExport;
    QPushButton *btnClose;

    void btnPrintClick();
    void btnExportClick();

private:
    void buildControls();
    void FormCreate();
    void ShowCard();

    TrainingCard m_card;
};

} // namespace Orven02
