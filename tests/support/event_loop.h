// Turning the Qt event loop from a test: for a while (deferred work runs on timers), or until a
// condition holds with a bound on the wait (a busy machine may take a while).
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>

namespace test_support {

// Turns the event loop for `ms` milliseconds.
inline void Turn(int ms) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// Turns the event loop until `done()` holds, for `ms` milliseconds at the most; whether it holds.
template <class Done>
bool TurnUntil(Done done, int ms) {
  QElapsedTimer t;
  t.start();
  while (!done() && t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  return done();
}

}  // namespace test_support
