# The only set-up a new machine needs: `make run` or `make test`.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: all deps configure build run test bench bench-peers bench-wayland check-sanitize fuzz clean

all: build

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) -DTINTORAL_TESTS=ON $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/tintoral

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench: deps
	@cmake -S . -B $(BUILD)-bench -DCMAKE_BUILD_TYPE=Release -DTINTORAL_TESTS=OFF -DTINTORAL_BENCH=ON >/dev/null
	@cmake --build $(BUILD)-bench -j $(JOBS)
	@for b in $(BUILD)-bench/bench/bench_*; do if [ -f "$$b" ] && [ -x "$$b" ]; then QT_QPA_PLATFORM=offscreen "$$b" || exit 1; fi; done

# Side-by-side whole-program measurement under a private X server; results under $$BENCH_WORK.
# A first start opens too short for the magnifier to sample, so the window is first made its design height.
bench-peers: build
	@scripts/install-bench-deps
	../shared/bench/peer_bench.sh -r 3 -p tintoral "$(BUILD)/tintoral" -c \
	  -s 'eval "$$(xdotool getwindowgeometry --shell $$WID)"; xdotool windowsize $$WID $$WIDTH 614' --qtref --peers

# The program on the Wayland test desktop against itself on X11: frame-to-title latency and CPU.
bench-wayland: deps
	@cmake -S . -B $(BUILD)-wlbench -DCMAKE_BUILD_TYPE=Release -DTINTORAL_TESTS=ON -DTINTORAL_BENCH=ON >/dev/null
	@cmake --build $(BUILD)-wlbench -j $(JOBS) --target tintoral wl_colours paint_root wayland_latency
	bench/wayland/wayland_bench.sh $(BUILD)-wlbench

check-sanitize: deps
	@cmake -S . -B $(BUILD)-sanitize -DCMAKE_BUILD_TYPE=Debug -DTINTORAL_SANITIZE=address,undefined >/dev/null
	@cmake --build $(BUILD)-sanitize -j $(JOBS)
	cd $(BUILD)-sanitize && ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0 \
		UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS)

fuzz: deps
	@scripts/run-fuzzers

clean:
	rm -rf $(BUILD) $(BUILD)-bench $(BUILD)-wlbench $(BUILD)-sanitize $(BUILD)-fuzz
