#pragma once

// The host's own programs for the independent checks (Debian's python3 with
// the tests' scripts, poppler's pdftotext, pdfinfo and pdftohtml), run on the files
// the program under test wrote. On Linux they are started here. A Windows
// build under Wine cannot start a Linux program, so there the command goes
// over loopback to scripts/host-bridge.py, which scripts/wine-test.sh starts
// for the run and names in ORVEN_HOST_BRIDGE and ORVEN_HOST_BRIDGE_TOKEN.

#include <QByteArray>
#include <QString>
#include <QStringList>

struct HostCommandResult {
    bool finished = false; // started and ended by itself, not crashed or stopped
    int exitCode = -1;
    QByteArray standardOutput;
    QByteArray standardError; // or why the command could not run
};

// Runs the program with the arguments, the input on its stdin, and waits
// for it (a minute at most).
HostCommandResult runHostCommand(const QString &program, const QStringList &arguments, const QByteArray &input = {});

// The file's name as a host program opens it: under Wine the Unix name of a
// Windows path ("C:\Temp\a.xls" becomes ".../drive_c/Temp/a.xls"), elsewhere
// the name itself.
QString hostPath(const QString &path);
