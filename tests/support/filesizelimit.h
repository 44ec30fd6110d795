#pragma once

// Lets writes in this process fail past a size, as on a full disk: write()
// then fails with EFBIG instead of the process being stopped by SIGXFSZ.
// Windows has no such limit: there the cases that need it skip, through
// SKIP_WITHOUT_FILE_SIZE_LIMIT, with one line saying so.

#include <QtGlobal>

#ifdef Q_OS_WIN

#define SKIP_WITHOUT_FILE_SIZE_LIMIT() QSKIP("a full disk is simulated with the Linux file size limit only")

class FileSizeLimit {
public:
    explicit FileSizeLimit(qint64) { }
};

#else

#include <csignal>
#include <sys/resource.h>

#define SKIP_WITHOUT_FILE_SIZE_LIMIT() (void)0

class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_previous);
        rlimit limit = m_previous;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &m_previous); }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    rlimit m_previous{};
};

#endif
