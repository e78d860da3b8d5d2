// The processor cores this process may run on, for sizing worker pools: a pool wider than the
// cores it is allowed only adds switching, and a run pinned with taskset or a container's CPU set
// allows fewer cores than the machine has.
#pragma once

namespace engine::cpu {

// The cores this process may run on: its CPU affinity where the system has one, else the machine's
// core count; 0 when unknown.
unsigned AllowedCores();

// Workers for a pool with `most` at the top (0: no cap): one per allowed core, at least one.
int WorkerCount(unsigned most = 0);

}  // namespace engine::cpu
