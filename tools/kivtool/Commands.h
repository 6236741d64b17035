#pragma once

#include "tools/kivtool/Command.h"

namespace kiv {

// The commands on portal, library and settings files; their rows are in main.cpp.
int Page(const Invocation& call, Notices& notices);
int New(const Invocation& call, Notices& notices);
int Export(const Invocation& call, Notices& notices);
int Convert(const Invocation& call, Notices& notices);
int Check(const Invocation& call, Notices& notices);

}  // namespace kiv
