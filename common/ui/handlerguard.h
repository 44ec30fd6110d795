#pragma once

// Every handler that a signal or an event override calls runs through
// these: an error it throws is shown in the error box right there, at the
// handler's boundary, so that no exception ever crosses Qt's signal and
// event machinery (Qt does not support that). The action stops; the window
// stays open.

#include <functional>
#include <utility>

namespace Handlers {

// Runs the work and shows what it throws in the error box. Returns false
// when the work failed.
bool run(const std::function<void()> &work);

// A slot for connect() that calls the receiver's handler through run().
template <class Receiver, class Owner, class... Args>
auto guarded(Receiver *receiver, void (Owner::*handler)(Args...))
{
    return [receiver, handler](Args... args) { run([&] { (receiver->*handler)(args...); }); };
}

namespace detail {
template <class Callable, class Owner, class... Args>
auto guardedCall(Callable callable, void (Owner::*)(Args...) const)
{
    return [callable = std::move(callable)](Args... args) { run([&] { callable(args...); }); };
}
} // namespace detail

// The same for a lambda; its parameter list is kept, so that connect()
// still passes only the signal arguments the lambda takes.
template <class Callable>
auto guarded(Callable callable)
{
    return detail::guardedCall(std::move(callable), &Callable::operator());
}

} // namespace Handlers
