#pragma once

// A TCP port on 127.0.0.1 in front of a server's Unix socket that holds
// every chunk for a fixed time in each direction, so that a benchmark meets
// the server as a program across a LAN does; it counts the round trips it
// forwards (a reply after the client has spoken). POSIX sockets and
// threads: the benchmarks that use it are built where the test server runs.

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class DelayingProxy {
public:
    DelayingProxy(std::string unixSocketPath, std::chrono::microseconds oneWay);
    ~DelayingProxy();
    DelayingProxy(const DelayingProxy &) = delete;
    DelayingProxy &operator=(const DelayingProxy &) = delete;

    int port() const { return m_port; }
    long roundTrips() const { return m_roundTrips.load(); }
    void resetRoundTrips() { m_roundTrips = 0; }

private:
    struct Link;

    void acceptConnections();

    const std::string m_socketPath;
    const std::chrono::microseconds m_oneWay;
    int m_listener = -1;
    int m_port = 0;
    std::atomic<bool> m_stopping{false};
    std::atomic<long> m_roundTrips{0};
    std::mutex m_linksMutex;
    std::vector<std::unique_ptr<Link>> m_links;
    std::thread m_acceptor;
};
