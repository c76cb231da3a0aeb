// The quit signals' handler: it sets a flag, the one thing a signal handler
// may safely do; the loops read it through Terminated().
#include "platform/quit_signals.h"

#include <csignal>
#include <initializer_list>

namespace plat {
namespace {

volatile std::sig_atomic_t g_quit = 0;

extern "C" void NoteQuitSignal(int) { g_quit = 1; }

}  // namespace

void CatchQuitSignals() {
  struct sigaction action {};
  action.sa_handler = NoteQuitSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: a blocking wait returns at once
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) ::sigaction(sig, &action, nullptr);
}

bool QuitSignalled() { return g_quit != 0; }

void ClearQuitSignal() { g_quit = 0; }

}  // namespace plat
