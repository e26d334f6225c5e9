#pragma once
// Signals the whole process treats alike, whichever program it is.

// A write to a connection its peer has closed (a server that resets a TLS
// connection, a pipe whose reader went away) fails with EPIPE instead of
// ending the process: libcurl, asked not to touch signals, leaves SIGPIPE to
// the program.
void IgnoreBrokenPipes();
