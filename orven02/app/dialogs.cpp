/*
 * Registers one opener for each shared dialog; those written as lambdas build their window on the
 * stack, so it is gone once DialogRunner::exec returns.
 */
#include "dialogs.h"

#include "control/trainingcardwindow.h"
#include "kit/bannerpause.h"
#include "kit/dialogopeners.h"
#include "plan/planwindow.h"
#include "protocols/mdlprotocol.h"
#include "structure/mdlperson.h"
#include "ui/dialogrunner.h"

namespace Orven02 {

void connectDialogOpeners()
{
    DialogOpeners::set(SharedDialog::PersonCard, [](QWidget *parent) {
        TfrmPerson card(parent);
        DialogRunner::exec(card);
    });
    DialogOpeners::set(SharedDialog::ProtocolEditor, [](QWidget *parent) {
        // Declared before the editor and therefore destroyed after it, so the pause covers the
        // editor's whole life.
        const BannerPause bannerStill;
        TfrmProtocol editor(parent);
        DialogRunner::exec(editor);
    });
    DialogOpeners::set(SharedDialog::TrainingCard, [](QWidget *parent) {
        TfrmTrainingCard card(parent);
        DialogRunner::exec(card);
    });
    DialogOpeners::set(SharedDialog::TrainingPlan, &openTrainingPlan);
}

} // namespace Orven02
