// Variables this program sets for its own libraries (the renderer, the display plugin, the web
// engine) stay its own: every program started from here gets the environment the user started
// this one with.
#pragma once

#include <QByteArray>
#include <QProcessEnvironment>

namespace wk {

// Sets `name` for this process; programs started from here get the value it had before, or
// none. Call on the main thread before the libraries start.
void setForThisProgramOnly(const char* name, const QByteArray& value);

// The environment a program started from here gets: this process's, with the variables set
// through setForThisProgramOnly as they were.
QProcessEnvironment childEnvironment();

}  // namespace wk
