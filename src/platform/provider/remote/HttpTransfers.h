#pragma once
// What both HTTP clients (the library's, for https://, and the plain one)
// share: the flags that end transfers, the sockets an ending wakes, and the
// words of a refused answer.

#include "HttpClient.h"

#include <atomic>
#include <cstddef>
#include <string>

// Whether the transfers of a session with that flag (nullptr: none) are to end.
bool TransferAborted(const std::atomic<bool>* abort);

// A socket a transfer of the session with that flag has open: an ending shuts
// it down, which wakes any wait on it at once. Forgotten before it is closed,
// so that a shutdown never meets a number the kernel gave to another file.
void RememberSocket(const std::atomic<bool>* abort, int socket);
void ForgetSocket(int socket);

// An answer the server gave, judged: 200 is Ok; 401 and the other statuses
// say why in words, with the first line of what the server said.
void JudgeStatus(THttpAnswer& answer, bool tls);

// What a transfer ended by its abort flag says.
std::string AbortedText();

// "the answer is larger than N MiB"
std::string AnswerTooLargeText(std::size_t maxBytes);
