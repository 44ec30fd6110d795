/*
 * Turns an import's progress callbacks into changes of the label and bar. The callbacks refer to
 * the process display, so it must outlive them.
 */
#include "importprogressdisplay.h"

#include "processdisplay.h"

#include <QCoreApplication>
#include <QProgressBar>

namespace BaseKeep {

ImportProgressDisplay::ImportProgressDisplay(ProcessDisplay &process) : m_process(process)
{
    QProgressBar *bar = process.progressBar();
    m_progress.stageStarted = [&process](const QString &stage) {
        process.ShowProcess(stage, true);
        // Lets the window repaint during a long import while clicks and keys wait, so no second
        // action can start.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    m_progress.stepsStarted = [bar](int count) {
        // The range comes first, because a value outside the current range is ignored.
        bar->setRange(1, count);
        bar->setValue(1);
    };
    m_progress.stepDone = [bar](int step) { bar->setValue(step); };
}

ImportProgressDisplay::~ImportProgressDisplay()
{
    m_process.progressBar()->setRange(0, 0);
    m_process.ShowProcess(QString(), false);
}

} // namespace BaseKeep
