#pragma once

#include "tools/kivtool/Command.h"

namespace kiv {

// kivtool check --links [--format=tsv] FILE...
// Checks every link of the portals (.kiv) and libraries (.zel) given, keeps the history of
// failures beside the editor's kiv.ini, prints each link that is not OK and a summary. Fails when
// a link is dead or a file cannot be read.
int CheckLinks(const Invocation& call, Notices& notices);

}  // namespace kiv
