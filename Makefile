# The two commands of the README: `make play` and `make test`. Both install what is missing first.
JOBS ?= $(shell nproc)

.PHONY: play test bench deps build build-asan test-asan format format-check clean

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

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

format-check:
	@git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run -Werror

clean:
	rm -rf build build-asan
