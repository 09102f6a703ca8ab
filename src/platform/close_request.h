#pragma once
// Lower layers (data access with range tests, loaders) cannot reach the main
// window, yet some of their failures must end the program in order. They call
// RequestClose(); the shell installs the handler that posts the close message
// to the main window. Without a handler the request is only counted, which is
// what tests observe.

#include <functional>

namespace platform {

using CloseHandler = std::function<void()>;
void SetCloseHandler(CloseHandler handler);
void RequestClose();
// How many close requests were made since the start (or the last reset).
int CloseRequestCount();
void ResetCloseRequestCount();

}  // namespace platform
