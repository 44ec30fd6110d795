/*
 * Accepts TCP connections on the loopback address and pairs each with a new connection to the
 * server's Unix socket. One pipe per direction carries the bytes: a reader thread stamps each
 * chunk with the time it is due and queues it, and a writer thread sleeps until then and sends it.
 * The two pipes of a link share a flag from which round trips are counted. Links stay in the list
 * until the proxy is destroyed, which first stops the accepting thread and then ends them.
 */
#include "delayingproxy.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <condition_variable>
#include <cstring>
#include <deque>
#include <functional>
#include <stdexcept>

namespace {

using Clock = std::chrono::steady_clock;

[[noreturn]] void fail(const char *what)
{
    // Reads errno, so it has to be called directly after the system call that failed.
    throw std::runtime_error(std::string("delaying proxy: ") + what + ": " + std::strerror(errno));
}

bool writeAll(int socket, const std::string &bytes)
{
    for (size_t sent = 0; sent < bytes.size();) {
        // send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a closed peer
        // into an error result instead of a SIGPIPE, which would end the benchmark.
        const ssize_t n = ::send(socket, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        sent += size_t(n);
    }
    return true;
}

// One direction of a link: each chunk read as it arrives and written once
// its delay has passed, in order; the end of the input is passed on.
class DelayedPipe {
public:
    DelayedPipe(int from, int to, std::chrono::microseconds delay, std::function<void()> arrived)
        : m_from(from), m_to(to), m_delay(delay), m_arrived(std::move(arrived)),
          m_reader([this] { readChunks(); }), m_writer([this] { writeChunks(); })
    {
    }
    ~DelayedPipe()
    {
        m_reader.join();
        m_writer.join();
    }

private:
    struct Chunk {
        Clock::time_point due;
        std::string bytes;
    };

    void readChunks()
    {
        // Bounds a chunk to 64 KiB; a longer message becomes several chunks, each with its own due
        // time.
        char buffer[64 * 1024];
        for (;;) {
            const ssize_t n = ::recv(m_from, buffer, sizeof buffer, 0);
            if (n <= 0)
                break;
            m_arrived();
            const std::lock_guard lock(m_mutex);
            // The delay counts from arrival, not from the previous write: with 500 µs, chunks
            // arriving at 0 and 100 µs are due at 500 and 600 µs.
            m_chunks.push_back({Clock::now() + m_delay, std::string(buffer, size_t(n))});
            m_changed.notify_one();
        }
        const std::lock_guard lock(m_mutex);
        m_inputEnded = true;
        m_changed.notify_one();
    }

    void writeChunks()
    {
        for (;;) {
            std::unique_lock lock(m_mutex);
            m_changed.wait(lock, [this] { return !m_chunks.empty() || m_inputEnded; });
            // Empty after the wait means that the input has ended; chunks still queued at that
            // point are written first.
            if (m_chunks.empty())
                break;
            const Chunk chunk = std::move(m_chunks.front());
            m_chunks.pop_front();
            // Sleeping with the mutex held would block the reader, and later chunks would be
            // stamped too late.
            lock.unlock();
            std::this_thread::sleep_until(chunk.due);
            if (!writeAll(m_to, chunk.bytes))
                break;
        }
        ::shutdown(m_to, SHUT_WR);
    }

    const int m_from;
    const int m_to;
    const std::chrono::microseconds m_delay;
    const std::function<void()> m_arrived;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Chunk> m_chunks;
    bool m_inputEnded = false;
    // The threads are declared last because they start during construction and use the members
    // above at once.
    std::thread m_reader;
    std::thread m_writer;
};

// -1 when the server does not answer: the client then sees its
// connection closed, as with a server that is down.
int connectUnixSocket(const std::string &path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The address is zeroed and its last byte left out of the copy, so the path stays terminated.
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (socket >= 0 && ::connect(socket, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0) {
        ::close(socket);
        return -1;
    }
    return socket;
}

} // namespace

// A client's connection and the one made for it to the server.
struct DelayingProxy::Link {
    Link(int client, int server, std::chrono::microseconds delay, std::atomic<long> &roundTrips)
        : sockets{client, server}, toServer(client, server, delay, [this] { clientSpoke = true; }),
          toClient(server, client, delay, [this, &roundTrips] {
              // Only the first chunk of a reply finds the flag set and clears it: three chunks
              // from the client answered by two from the server count as one round trip.
              if (clientSpoke.exchange(false))
                  ++roundTrips;
          })
    {
    }
    // Ends both pipes; their threads are joined before the sockets close.
    ~Link()
    {
        ::shutdown(sockets.client, SHUT_RDWR);
        ::shutdown(sockets.server, SHUT_RDWR);
    }

    // Declared before the pipes, so destroyed after them: no thread can still use a descriptor
    // when it is closed.
    struct Sockets {
        int client;
        int server;
        ~Sockets()
        {
            ::close(client);
            ::close(server);
        }
    } sockets;
    std::atomic<bool> clientSpoke{false};
    DelayedPipe toServer;
    DelayedPipe toClient;
};

DelayingProxy::DelayingProxy(std::string unixSocketPath, std::chrono::microseconds oneWay)
    : m_socketPath(std::move(unixSocketPath)), m_oneWay(oneWay)
{
    m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The port is left at zero, so the system picks a free one; getsockname then reads it back for
    // port().
    if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0
        || ::listen(m_listener, 64) != 0
        || ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &length) != 0)
        fail("listen on 127.0.0.1");
    m_port = ntohs(address.sin_port);
    // Started last, when the socket is listening and the port is known.
    m_acceptor = std::thread([this] { acceptConnections(); });
}

DelayingProxy::~DelayingProxy()
{
    m_stopping = true;
    // After the join no link can be added, and the listener is no longer polled when it is closed.
    m_acceptor.join();
    ::close(m_listener);
    const std::lock_guard lock(m_linksMutex);
    m_links.clear();
}

void DelayingProxy::acceptConnections()
{
    while (!m_stopping) {
        pollfd waiting{m_listener, POLLIN, 0};
        // The 50 ms timeout lets the loop look at m_stopping even when no client connects.
        if (::poll(&waiting, 1, 50) <= 0)
            continue;
        const int client = ::accept(m_listener, nullptr, nullptr);
        if (client < 0)
            continue;
        // Without TCP_NODELAY small replies could be held back for coalescing, adding time beyond
        // the chosen delay.
        const int noDelay = 1;
        ::setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof noDelay);
        const int server = connectUnixSocket(m_socketPath);
        if (server < 0) {
            ::close(client);
            continue;
        }
        const std::lock_guard lock(m_linksMutex);
        // Constructing the link starts its four threads, a reader and a writer in each direction.
        m_links.push_back(std::make_unique<Link>(client, server, m_oneWay, m_roundTrips));
    }
}
