# The two commands of the README: `make play` and `make test`. Both install what is missing first.
JOBS ?= $(shell nproc)

.PHONY: play test bench deps build build-asan test-asan fuzz soak format format-check clean

deps:
	@scripts/install-deps

build: deps
	@cmake --preset default >/dev/null
	@cmake --build --preset default -j $(JOBS)

play: build
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
	  echo "No display found: run './build/brasslyn --headless --script FILE' headless, or 'xvfb-run -a make play' for a virtual screen."; \
	else \
	  ./build/brasslyn $(ARGS); \
	fi

test: build
	@ctest --preset default -j $(JOBS)

# Builds and runs the benchmarks; prints each figure beside its floor measured in the same run.
bench: build
	@./build/brasslyn_bench $(ARGS)

build-asan: deps
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan -j $(JOBS)

test-asan: build-asan
	@ctest --preset asan -j $(JOBS)

# Fuzzing for longer than the test run's few seconds: libFuzzer targets with clang (FUZZ_SECONDS a
# target, findings in build-fuzz/), or the seeded mutation loop where clang's libFuzzer is missing.
FUZZ_SECONDS ?= 60
FUZZ_TARGETS := scenario_script content_file saved_record remote_config
fuzz: deps
	@if echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' | \
	    clang++ -x c++ -fsanitize=fuzzer - -o /tmp/brasslyn-fuzz-probe 2>/dev/null; then \
	  cmake --preset fuzz >/dev/null && \
	  cmake --build --preset fuzz -j $(JOBS) --target $(addprefix fuzz_,$(FUZZ_TARGETS)) && \
	  for t in $(FUZZ_TARGETS); do \
	    mkdir -p build-fuzz/corpus/$$t && \
	    ./build-fuzz/fuzz_$$t -max_total_time=$(FUZZ_SECONDS) -max_len=65536 -timeout=10 \
	      -artifact_prefix=build-fuzz/finding-$$t- build-fuzz/corpus/$$t tests/fuzz/fixtures/$$t || exit 1; \
	  done; \
	else \
	  echo "clang's libFuzzer is missing: running the seeded mutation loop for $(FUZZ_SECONDS) s a target"; \
	  $(MAKE) build && BRASSLYN_FUZZ_SECONDS=$(FUZZ_SECONDS) ./build/brasslyn_tests --gtest_filter='*FuzzLoop*'; \
	fi

# The kill -9 test at full strength: 1,000 kills at random instants of a save.
soak: build
	@BRASSLYN_KILL_COUNT=1000 ./build/brasslyn_tests --gtest_filter='KillAtRandom*'

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

format-check:
	@git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run -Werror

clean:
	rm -rf build build-asan build-fuzz
