#pragma once
// A listening socket on a free port of this machine's loopback, for the
// tests' stand-ins of mail servers and the relays in front of real ones.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>

namespace MailTesting {

// The socket, listening on 127.0.0.1; `port` is the port it got. A test
// failure when there is none to be had.
inline int ListenOnLoopback(int& port)
{
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (bind(listener, reinterpret_cast<sockaddr*>(&address), size) != 0 || listen(listener, 8) != 0
        || getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size) != 0)
        ADD_FAILURE() << "no loopback port";
    port = ntohs(address.sin_port);
    return listener;
}

} // namespace MailTesting
