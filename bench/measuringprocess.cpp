/*
 * Blocks without a time limit on a second run of the current executable and turns a failed start,
 * a crash and a nonzero exit code alike into false.
 */
#include "measuringprocess.h"

#include <QCoreApplication>
#include <QProcess>

namespace BenchClock {

bool runMeasuringProcess(const QStringList &arguments)
{
    QProcess measuring;
    measuring.setProcessChannelMode(QProcess::ForwardedChannels);
    measuring.start(QCoreApplication::applicationFilePath(), arguments);
    return measuring.waitForFinished(-1) && measuring.exitStatus() == QProcess::NormalExit && measuring.exitCode() == 0;
}

} // namespace BenchClock
