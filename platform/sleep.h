// Blocking the calling thread: the spine's black pause and the frozen song clock.
#pragma once

void platformSleep(int ms);  // returns after at least ms milliseconds; ms <= 0 returns at once
