#pragma once
// Heap allocations made by this process so far. operator new is replaced once for the whole bench
// binary (allocation_counter.cpp), so every benchmark counts the same way.
long AllocationCount();
