#pragma once
// Every heap allocation of the bench process is counted (bench/alloc_counter.cpp replaces the
// global operator new), so a bench can report allocations per frame.
namespace bench {
long long AllocationCount();
}
