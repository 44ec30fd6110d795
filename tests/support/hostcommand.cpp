/*
 * Runs a program on the host and returns its outcome and output as one value. Outside Windows
 * runHostCommand starts the process itself; a Windows build sends the command as JSON over TCP to
 * the bridge named in the environment and turns the answer into the same result. A command that
 * cannot be started is not thrown but returned with finished false and the reason in
 * standardError. Arguments are passed on unchanged, so file names among them go through hostPath
 * first.
 */
#include "hostcommand.h"

#ifdef Q_OS_WIN
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpSocket>

#include <windows.h>
#else
#include <QProcess>
#endif

namespace {

constexpr int kTimeoutMs = 60000;

#ifdef Q_OS_WIN

// finished and exitCode keep their defaults, false and -1.
HostCommandResult failed(const QString &why)
{
    HostCommandResult result;
    result.standardError = why.toUtf8();
    return result;
}

// One request, one line of JSON each way, over a connection of its own.
HostCommandResult runThroughBridge(const QString &program, const QStringList &arguments, const QByteArray &input)
{
    const QString address = qEnvironmentVariable("ORVEN_HOST_BRIDGE");
    // Splits at the last colon: "localhost:5000" gives the host "localhost" and port 5000. An
    // unset variable has no colon and ends here.
    const qsizetype colon = address.lastIndexOf(QLatin1Char(':'));
    if (colon < 0)
        return failed(QStringLiteral(
            "no host bridge (ORVEN_HOST_BRIDGE is not set: run the tests through scripts/wine-test.sh)"));
    QTcpSocket socket;
    socket.connectToHost(address.left(colon), address.mid(colon + 1).toUShort());
    if (!socket.waitForConnected(kTimeoutMs))
        return failed(QStringLiteral("host bridge at %1: %2").arg(address, socket.errorString()));
    // The input may be any bytes, which a JSON string cannot hold, so it travels as base64, as
    // both outputs do on the way back.
    const QJsonObject request{{QStringLiteral("token"), qEnvironmentVariable("ORVEN_HOST_BRIDGE_TOKEN")},
                              {QStringLiteral("program"), program},
                              {QStringLiteral("arguments"), QJsonArray::fromStringList(arguments)},
                              {QStringLiteral("input"), QString::fromLatin1(input.toBase64())}};
    socket.write(QJsonDocument(request).toJson(QJsonDocument::Compact) + '\n');
    // The answer may arrive in pieces; its newline marks the end. The wait is ten seconds longer
    // than a command's minute, so an answer about a slow command can still arrive.
    QByteArray reply;
    while (!reply.endsWith('\n') && socket.waitForReadyRead(kTimeoutMs + 10000))
        reply += socket.readAll();
    // A reply that is cut off or is not JSON parses to an empty object.
    const QJsonObject answer = QJsonDocument::fromJson(reply).object();
    if (answer.isEmpty())
        return failed(QStringLiteral("host bridge gave no answer: %1").arg(socket.errorString()));
    if (answer.contains(QStringLiteral("refused")))
        return failed(QStringLiteral("host bridge refused: ") + answer.value(QStringLiteral("refused")).toString());
    HostCommandResult result;
    result.finished = answer.value(QStringLiteral("finished")).toBool();
    result.exitCode = answer.value(QStringLiteral("exitCode")).toInt(-1);
    result.standardOutput = QByteArray::fromBase64(answer.value(QStringLiteral("stdout")).toString().toLatin1());
    result.standardError = QByteArray::fromBase64(answer.value(QStringLiteral("stderr")).toString().toLatin1());
    return result;
}

#endif

} // namespace

HostCommandResult runHostCommand(const QString &program, const QStringList &arguments, const QByteArray &input)
{
#ifdef Q_OS_WIN
    return runThroughBridge(program, arguments, input);
#else
    QProcess process;
    process.start(program, arguments);
    process.write(input);
    // Without this a program that reads its input to the end would go on waiting.
    process.closeWriteChannel();
    HostCommandResult result;
    result.finished = process.waitForFinished(kTimeoutMs) && process.exitStatus() == QProcess::NormalExit;
    if (!result.finished)
        process.kill();
    // Meaningful only when finished is true.
    result.exitCode = process.exitCode();
    result.standardOutput = process.readAllStandardOutput();
    result.standardError = process.readAllStandardError();
    if (process.error() == QProcess::FailedToStart)
        result.standardError += process.errorString().toUtf8();
    return result;
#endif
}

QString hostPath(const QString &path)
{
#ifdef Q_OS_WIN
    // Wine's own export; absent on a real Windows, where there is no host.
    using UnixFileName = char *(CDECL *)(LPCWSTR);
    static const auto unixFileName = reinterpret_cast<UnixFileName>(
        reinterpret_cast<void *>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    if (!unixFileName)
        return path;
    // Wine's function takes a Windows path, so the name is made absolute and given backslashes.
    const std::wstring windowsPath = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()).toStdWString();
    char *unixPath = unixFileName(windowsPath.c_str());
    if (!unixPath)
        return path;
    const QString result = QString::fromUtf8(unixPath);
    // The name was allocated on the process heap, so it is copied first and then released with
    // HeapFree.
    HeapFree(GetProcessHeap(), 0, unixPath);
    return result;
#else
    return path;
#endif
}
