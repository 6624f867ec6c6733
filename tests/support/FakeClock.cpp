/*
 * Creating the clock installs it as current; destroying it installs null.
 */
#include "support/FakeClock.h"

FakeClock::FakeClock(const QDateTime &start) : m_now(start) { Clock::install(this); }

FakeClock::~FakeClock() { Clock::install(nullptr); }
